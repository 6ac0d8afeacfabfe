#include "runtime/serial/serial_library.h"

#include "runtime/base/heap.h"
#include "runtime/serial/serial_port.h"

namespace {
// The serial library's state block; lives in the main heap between runtime start and stop.
void* g_serial_state = nullptr;

constexpr int32_t SERIAL_GROWTH_STEP = 16;

void init_serial_state(void* block) {
    static_cast<SerialLibraryState*>(block)->ports =
        create_registry(int32_t(sizeof(SerialPortRecord)), SERIAL_GROWTH_STEP, close_serial_port);
}
}  // namespace

SerialLibraryState* serial_library() {
    if (!main_heap()) return nullptr;
    return static_cast<SerialLibraryState*>(library_state(&g_serial_state));
}

SerialPortRecord* find_serial_port(int32_t number) {
    SerialLibraryState* state = serial_library();
    return state ? lookup<SerialPortRecord>(state->ports, number) : nullptr;
}

void start_serial_library() { create_library_state(&g_serial_state, int32_t(sizeof(SerialLibraryState)), init_serial_state); }

void stop_serial_library() {
    close_serial_port(DYNAMIC_NUMBER);
    g_serial_state = nullptr;   // the block goes with the main heap
}

void close_serial_port(int32_t number) {
    SerialLibraryState* state = serial_library();
    if (!state) return;
    if (number == DYNAMIC_NUMBER) {
        release_all_objects(state->ports);   // calls back here for every open port
        return;
    }
    SerialPortRecord* port = lookup<SerialPortRecord>(state->ports, number);
    if (!port) return;
    platform::serial_driver().close(port->handle);
    release_object(state->ports, number);
}
