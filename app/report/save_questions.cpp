// The questions around a save: which file (the dialog, the extension of
// the chosen type, a question before replacing a file), and after a failed
// save what went wrong and what to do.
#include <cstring>
#include <strings.h>

#include "app/report/save_files.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/bmp_writer.h"
#include "runtime/gui/gui.h"

namespace {

// Asks before a save replaces a file; "Ja" replaces.
bool may_replace(const char* file) {
    const int32_t start = append_temp(Text::tr("Die Datei gibt es schon:\n"));
    append_temp(file);
    append_temp(Text::tr("\n\nSoll sie ersetzt werden?"));
    const int32_t answer = show_message(Text::tr("Datei ersetzen?"), temp_text(start),
                                        MESSAGE_YES_NO | MESSAGE_ICON_QUESTION | MESSAGE_DEFAULT_SECOND);
    reset_temp(start);
    return answer == ANSWER_YES;
}

bool ends_with(const char* name, const char* ending) {
    const size_t length = std::strlen(name), size = std::strlen(ending);
    return length > size && strcasecmp(name + length - size, ending) == 0;
}

// The chosen type's extension: a name ending in another type's gets it in
// that one's place, a name without one gets it added.
void fit_extension(int32_t file, int32_t type, const char* const* extensions, int32_t types) {
    for (int32_t other = 0; other < types; ++other)
        if (other != type && ends_with(temp_text(file), extensions[other]))
            replace_extension(file, extensions[other], extensions[type]);
    add_missing_extension(file, extensions[type]);
}

// The advice after a failed save: what went wrong, and what to do.
const char* failure_advice(int32_t failure) {
    switch (failure) {
    case SAVE_FAILED_NO_SPACE:
        return QT_TRANSLATE_NOOP("Text", "Auf dem Datenträger ist kein Platz mehr frei. Platz schaffen (Dateien löschen, "
                                         "Papierkorb leeren) oder einen anderen Ort wählen, dann erneut speichern.");
    case SAVE_FAILED_NO_PERMISSION:
        return QT_TRANSLATE_NOOP("Text", "Keine Berechtigung, in diesen Ordner (oder diese Datei) zu schreiben. Einen Ordner "
                                         "wählen, in dem Sie schreiben dürfen, zum Beispiel Ihren persönlichen Ordner, "
                                         "dann erneut speichern.");
    case SAVE_FAILED_READ_ONLY:
        return QT_TRANSLATE_NOOP("Text", "Der Datenträger ist schreibgeschützt (nur lesbar eingehängt, etwa eine CD oder "
                                         "ein gesperrter USB-Stick). Einen anderen Ort wählen, dann erneut speichern.");
    case SAVE_FAILED_NO_FOLDER:
        return QT_TRANSLATE_NOOP("Text", "Den Ordner gibt es nicht (mehr). Einen vorhandenen Ordner wählen, dann erneut "
                                         "speichern.");
    case SAVE_FAILED_NOT_A_FILE:
        return QT_TRANSLATE_NOOP("Text", "Unter diesem Namen steht schon ein Ordner oder ein Gerät, keine Datei. Einen "
                                         "anderen Namen wählen, dann erneut speichern.");
    case SAVE_FAILED_NAME:
        return QT_TRANSLATE_NOOP("Text", "Der Name ist zu lang. Einen kürzeren Namen wählen, dann erneut speichern.");
    case SAVE_FAILED_DEVICE:
        return QT_TRANSLATE_NOOP("Text", "Der Datenträger meldet einen Schreibfehler. Einen anderen Ort wählen und den "
                                         "Datenträger prüfen.");
    default:
        return QT_TRANSLATE_NOOP("Text", "Die Datei konnte nicht geschrieben werden. Einen anderen Ort wählen, dann erneut "
                                         "speichern.");
    }
}

}  // namespace

int32_t ask_file_to_save(const char* default_file, const char* patterns, const char* const* extensions, int32_t types) {
    const int32_t file = temp_top();
    StringVar proposed = nullptr;
    make_string(&proposed, default_file);
    for (;;) {
        reset_temp(file);
        ask_save_file_name(Text::tr("Bitte Dateinamen zum Speichern eingeben"), string_text(proposed), patterns, 0);
        if (temp_text(file)[0] == '\0') break;   // cancelled
        const int32_t type = chosen_pattern_index();
        fit_extension(file, type >= 0 && type < types ? type : 0, extensions, types);
        if (save_target(temp_text(file)) != 1) break;
        make_string(&proposed, temp_text(file));
        if (may_replace(string_text(proposed))) break;
    }
    free_string(&proposed);
    return file;
}

const char* save_failure_advice(int32_t failure) { return Text::tr(failure_advice(failure)); }
