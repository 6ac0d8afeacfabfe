#include "runtime/runtime.h"

#include <algorithm>
#include <iterator>

#include "platform/process.h"
#include "runtime/base/heap.h"
#include "runtime/base/fault_handler.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"
#include "runtime/graphics/fonts.h"
#include "runtime/graphics/images.h"
#include "runtime/gui/gui.h"
#include "runtime/serial/serial_port.h"

namespace {

void start_main_heap() { set_main_heap(create_heap(4096)); }
void stop_main_heap() {
    destroy_heap(main_heap());
    set_main_heap(nullptr);
}

// One row per library: its start step and its stop step. Start runs rows in
// ascending start step, stop in ascending stop step; 0 means "nothing".
struct LibraryRow {
    const char* library;
    int start_step;
    void (*start)();
    int stop_step;
    void (*stop)();
};

const LibraryRow LIBRARY_TABLE[] = {
    {"main heap", 1, start_main_heap, 9, stop_main_heap},
    {"strings", 2, start_strings, 8, stop_strings},
    {"images", 3, start_image_library, 6, free_all_images},
    {"alpha service", 0, nullptr, 7, release_alpha_service},
    {"drawing session", 4, start_drawing, 5, stop_drawing},  // a session left open ends before fonts and images go
    {"fonts", 6, start_fonts, 5, stop_fonts},
    {"arrays", 5, nullptr, 0, nullptr},  // nested element kinds are not used: nothing to install
    {"windows", 8, start_window_library, 4, stop_window_library},  // closes every window before the queue goes
    {"events", 7, start_event_library, 4, stop_event_library},    // frees pending event data
    {"gadgets", 9, start_gadget_library, 3, stop_tooltip},        // the shared tooltip goes before the windows
    {"dialogs", 10, start_dialog_library, 0, nullptr},
    {"serial ports", 11, start_serial_library, 1, stop_serial_library},  // ports are closed first
    {"fault handler", 12, install_fault_handler, 2, remove_fault_handler},
};

bool g_running = false;

template <typename Step, typename Fn>
void run_in_order(Step step_of, Fn fn_of) {
    for (int step = 1; step <= 16; ++step)
        for (const LibraryRow& row : LIBRARY_TABLE)
            if (step_of(row) == step && fn_of(row)) fn_of(row)();
}

}  // namespace

void start_runtime() {
    if (g_running) return;
    run_in_order([](const LibraryRow& r) { return r.start_step; }, [](const LibraryRow& r) { return r.start; });
    g_running = true;
}

void stop_runtime_no_exit() {
    if (!g_running) return;
    run_in_order([](const LibraryRow& r) { return r.stop_step; }, [](const LibraryRow& r) { return r.stop; });
    g_running = false;
}

void stop_runtime() {
    stop_runtime_no_exit();
    platform::end_process(0);
}

bool runtime_running() { return g_running; }
