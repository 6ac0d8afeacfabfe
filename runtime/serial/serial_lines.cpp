#include "runtime/serial/serial_library.h"
#include "runtime/serial/serial_port.h"

namespace {

// Modem-status bit of status lines 4 to 7.
uint32_t status_bit(int32_t line) {
    switch (line) {
    case SERIAL_LINE_RI: return platform::MS_RING_ON;
    case SERIAL_LINE_DCD: return platform::MS_RLSD_ON;
    case SERIAL_LINE_DSR: return platform::MS_DSR_ON;
    case SERIAL_LINE_CTS: return platform::MS_CTS_ON;
    default: return 0;
    }
}

int32_t flow_character(platform::SerialHandle handle, int32_t line) {
    platform::SerialConfig config{};
    if (!platform::serial_driver().read_config(handle, &config)) return 0;
    return int8_t(line == SERIAL_LINE_XON ? config.XonChar : config.XoffChar);
}

int32_t set_flow_character(platform::SerialHandle handle, int32_t line, int32_t value) {
    platform::SerialDriver& driver = platform::serial_driver();
    platform::SerialConfig config{};
    if (!driver.read_config(handle, &config)) return 0;
    (line == SERIAL_LINE_XON ? config.XonChar : config.XoffChar) = char(value & 0xFF);
    return driver.write_config(handle, config) ? 1 : 0;
}

int32_t switch_line(platform::SerialHandle handle, int32_t line, int32_t value) {
    using namespace platform;
    static const SerialControlRequest REQUESTS[3][2] = {{CLRDTR, SETDTR}, {CLRRTS, SETRTS}, {CLRBREAK, SETBREAK}};
    return serial_driver().control(handle, REQUESTS[line - SERIAL_LINE_DTR][value != 0]) ? 1 : 0;
}

}  // namespace

// Every call asks the device afresh: the dial's contacts may change between two calls.
int32_t serial_line_state(int32_t number, int32_t line) {
    SerialPortRecord* port = find_serial_port(number);
    if (!port) return 0;
    if (line == SERIAL_LINE_XON || line == SERIAL_LINE_XOFF) return flow_character(port->handle, line);
    const uint32_t bit = status_bit(line);
    uint32_t bits = 0;
    if (!bit || !platform::serial_driver().modem_status(port->handle, &bits)) return 0;
    return (bits & bit) ? 1 : 0;
}

// Read only now and then (twice a digit), so a driver request each time is fine.
int32_t serial_line_changes(int32_t number, int32_t line) {
    SerialPortRecord* port = find_serial_port(number);
    platform::SerialLineChanges counts{};
    if (!port || !status_bit(line) || !platform::serial_driver().line_changes(port->handle, &counts)) return -1;
    uint32_t count = 0;
    switch (line) {
    case SERIAL_LINE_RI: count = counts.ring; break;
    case SERIAL_LINE_DCD: count = counts.dcd; break;
    case SERIAL_LINE_DSR: count = counts.dsr; break;
    default: count = counts.cts; break;
    }
    return int32_t(count & 0x7FFFFFFFu);
}

int32_t set_serial_line(int32_t number, int32_t line, int32_t value) {
    SerialPortRecord* port = find_serial_port(number);
    if (!port) return 0;
    if (line >= SERIAL_LINE_DTR && line <= SERIAL_LINE_BREAK) return switch_line(port->handle, line, value);
    if (line == SERIAL_LINE_XON || line == SERIAL_LINE_XOFF) return set_flow_character(port->handle, line, value);
    return 0;
}
