#include <cstdio>

#include "app/session/session.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "platform/line_log.h"
#include "runtime/gui/gui.h"

namespace {
const char* why(platform::LogFault fault) {
    switch (fault) {
    case platform::LogFault::NOT_PERMITTED: return QT_TRANSLATE_NOOP("Text", "der Ordner darf nicht beschrieben werden");
    case platform::LogFault::DISK_FULL: return QT_TRANSLATE_NOOP("Text", "der Datenträger ist voll");
    case platform::LogFault::NO_ANSWER: return QT_TRANSLATE_NOOP("Text", "der Datenträger antwortet nicht");
    default: return QT_TRANSLATE_NOOP("Text", "die Datei kann nicht geschrieben werden");
    }
}
}  // namespace

// Called at a test's start, before the measurement, and after it: never
// while the contacts are sampled, where a message box would stop the test.
void tell_session_fault() {
    if (app.session_fault_told || !(app.session_file_open || app.session_file_failed)) return;
    const platform::LogFault fault = platform::line_log().fault();
    if (fault == platform::LogFault::NONE) return;
    app.session_fault_told = 1;
    const std::string folder = session_folder();
    std::fprintf(stderr, "waehlprobe: session file in %s: %s; digits are no longer kept\n", folder.c_str(),
                 fault == platform::LogFault::DISK_FULL       ? "disk full"
                 : fault == platform::LogFault::NOT_PERMITTED ? "folder may not be written"
                 : fault == platform::LogFault::NO_ANSWER     ? "disk does not answer"
                                                              : "write failed");
    std::fflush(stderr);
    const int32_t top = append_temp(Text::tr("Die Ziffern werden ab jetzt nicht mehr in der Sitzungsdatei gespeichert: "));
    append_temp(Text::tr(why(fault)));
    append_temp(".\n\n");
    append_temp(folder.c_str());
    append_temp(Text::tr("\n\nDie Prüfung geht weiter. Was bis hierher gespeichert wurde, bleibt lesbar."));
    show_message(Text::tr("Sitzung nicht gespeichert"), temp_text(top), MESSAGE_ICON_WARNING);
    reset_temp(top);
}
