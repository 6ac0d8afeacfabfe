// What went wrong with a port, for the messages that tell the user.
#include <string>

#include "runtime/base/strings_parts.h"
#include "runtime/serial/serial_library.h"
#include "runtime/serial/serial_port.h"

int32_t serial_open_failure() {
    SerialLibraryState* state = serial_library();
    return state ? state->last_open_failure : SERIAL_OPEN_OK;
}

int32_t serial_port_lost(int32_t number) {
    SerialPortRecord* port = find_serial_port(number);
    return port && platform::serial_driver().lost(port->handle) ? 1 : 0;
}

int32_t serial_latency_timer(int32_t number) {
    SerialPortRecord* port = find_serial_port(number);
    return port ? platform::serial_driver().latency_timer_ms(port->handle) : 0;
}

int32_t serial_device_path(const char* name, int32_t position) {
    const std::string path = name && *name ? platform::serial_driver().device_path(name) : std::string();
    position = resolve_position(position);
    const int32_t length = int32_t(path.size());
    char* out = reserve_temp(length + 1, position);
    if (!out) return position;
    path.copy(out, path.size());
    release_temp(1);   // the top goes behind the path and terminates it
    return position;
}
