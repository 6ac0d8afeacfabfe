#include "app/shell/start_up.h"

#include "app/measure/measure.h"
#include "app/shell/app_state.h"
#include "app/shell/com_port.h"
#include "app/shell/main_loop.h"
#include "app/shell/main_window.h"
#include "app/shell/resources.h"
#include "assets/assets.h"
#include "platform/instance_lock.h"
#include "runtime/base/arrays.h"
#include "runtime/gui/gui.h"
#include "runtime/runtime.h"

namespace {

void remember_working_directory() {
    int32_t top = temp_top();
    current_directory();
    store_temp_string(&app.working_dir, top);
}

}  // namespace

void start_up() {
    clear_app_state();
    start_runtime();
    set_program_icon(ASSET_PROGRAM_ICON.bytes, ASSET_PROGRAM_ICON.size);  // every window shows it
    if (platform::instance_lock().create("QDX") == platform::INSTANCE_LOCK_ALREADY_EXISTED) {
        show_message("Meldung", "Das Programm ist schon gestartet !", 0);
        shut_down();
        return;
    }
    load_resources();
    remember_working_directory();
    select_com_port();
    build_main_window();
    show_ideal_dial();
    main_loop();
    shut_down();
}

void shut_down() { stop_runtime(); }
