#include "app/shell/start_up.h"

#include "app/measure/measure.h"
#include "app/session/session.h"   // the session file ends with the program
#include "app/shell/app_state.h"
#include "app/shell/com_port.h"
#include "app/shell/language.h"
#include "app/shell/main_loop.h"
#include "app/shell/main_window.h"
#include "app/shell/open_file.h"
#include "app/shell/resources.h"
#include "assets/assets.h"
#include "platform/instance_lock.h"
#include "runtime/base/arrays.h"
#include "runtime/gui/gui.h"
#include "runtime/runtime.h"

namespace {

// The remembered settings, overridden by options, which are remembered in
// turn; the language chosen, or the desktop's.
void settle_language(int argc, const char* const* argv) {
    app.settings = read_settings();
    bool given = false;
    for (int i = 1; i < argc; ++i) given |= apply_option(argv[i], &app.settings);
    if (given) write_settings(app.settings);
    set_program_language(app.settings.language_chosen ? app.settings.language : desktop_language());
}

void remember_working_directory() {
    int32_t top = temp_top();
    current_directory();
    store_temp_string(&app.working_dir, top);
}

}  // namespace

void start_up(int argc, const char* const* argv) {
    clear_app_state();
    start_runtime();
    settle_language(argc, argv);
    set_program_icon(ASSET_PROGRAM_ICON.bytes, ASSET_PROGRAM_ICON.size);  // every window shows it
    if (platform::instance_lock().create("QDX") == platform::INSTANCE_LOCK_ALREADY_EXISTED) {
        show_message(Text::tr("Meldung"), Text::tr("Das Programm ist schon gestartet !"), 0);
        shut_down();
        return;
    }
    load_resources();
    remember_working_directory();
    select_com_port();
    build_main_window();
    show_ideal_dial();
    open_file_at_start(argc, argv);
    main_loop();
    shut_down();
}

void shut_down() {
    end_session_file();
    end_program_language();
    stop_runtime();
}
