#include "app/session/session.h"
#include "app/session/session_loading.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/gui/gui.h"

// A session file opened to be looked at, from the window or the command
// line: whatever it holds, the message says what was loaded. The session
// the program had ends first (it stays in its own file); a file that is not
// a session at all leaves it as it was.
void open_session_file(const char* path) {
    const LoadedSession loaded = load_session_file(path);
    const bool usable = loaded.readable && loaded.load.refusal == REFUSED_NONE;
    if (usable) {
        show_loaded_session(loaded);
        app.session_read_only = 1;
    }
    const int32_t top = loaded_text(loaded, path);
    if (usable) append_temp(Text::tr("\n\nNur zum Ansehen: eine neue Prüfung beginnt eine neue Sitzung."));
    show_message(Text::tr("Sitzung öffnen"), temp_text(top), usable ? MESSAGE_ICON_INFORMATION : MESSAGE_ICON_WARNING);
    reset_temp(top);
}
