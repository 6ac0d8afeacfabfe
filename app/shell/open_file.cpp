#include "app/shell/open_file.h"

#include <strings.h>

#include <cstring>

#include "app/session/session.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/gui/gui.h"

namespace {

struct FileKind {
    const char* description;   // shown in the dialog's list of file types
    const char* extension;     // with its dot
    void (*open)(const char* path);
};

const FileKind FILE_KINDS[] = {
    {QT_TRANSLATE_NOOP("Text", "Sitzung der Wählprobe (*.waehlprobe)"), ".waehlprobe", open_session_file},
};

bool named_as(const char* path, const char* extension) {
    const size_t length = std::strlen(path), ending = std::strlen(extension);
    return length > ending && strcasecmp(path + length - ending, extension) == 0;
}

}  // namespace

void open_file(const char* path) {
    for (const FileKind& kind : FILE_KINDS) {
        if (!named_as(path, kind.extension)) continue;
        kind.open(path);
        return;
    }
    FILE_KINDS[0].open(path);
}

// The sessions' own folder first; every kind listed, and any file.
void ask_open_file() {
    const int32_t top = temp_top();
    for (const FileKind& kind : FILE_KINDS) {
        append_temp(Text::tr(kind.description));
        append_temp("|*");
        append_temp(kind.extension);
        append_temp("|");
    }
    append_temp(Text::tr("Alle Dateien (*)|*"));
    StringVar patterns = nullptr;
    make_string(&patterns, temp_text(top));
    reset_temp(top);
    append_temp(session_folder().c_str());
    append_temp("/");
    const int32_t file = ask_open_file_name(Text::tr("Datei öffnen"), temp_text(top), string_text(patterns), 0);
    free_string(&patterns);
    StringVar path = nullptr;
    make_string(&path, temp_text(file));
    reset_temp(top);
    if (string_text(path)[0] != '\0') open_file(string_text(path));
    free_string(&path);
}

void open_file_at_start(const char* file) {
    if (file && file[0] != '\0') open_file(file);
    else offer_unfinished_session();
}
