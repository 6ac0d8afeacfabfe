#include <cstring>

#include "runtime/serial/serial_library.h"
#include "runtime/serial/serial_port.h"

namespace {

using platform::SerialConfig;

// Longest part of a name that reaches the device.
constexpr size_t SERIAL_NAME_LIMIT = 59;

// The runtime's open failures are the driver's, number for number.
static_assert(SERIAL_OPEN_OK == platform::SERIAL_FAILURE_NONE && SERIAL_OPEN_ABSENT == platform::SERIAL_FAILURE_ABSENT &&
              SERIAL_OPEN_PERMISSION == platform::SERIAL_FAILURE_PERMISSION &&
              SERIAL_OPEN_BUSY == platform::SERIAL_FAILURE_BUSY && SERIAL_OPEN_OTHER == platform::SERIAL_FAILURE_OTHER);

// A read waits for all its bytes; a write may take 100 ms per byte plus 10 ms.
constexpr platform::SerialTimeouts SERIAL_TIMEOUTS = {0, 0, 0, 100, 10};

uint8_t stop_bit_code(float stop_bits) {
    if (stop_bits == 1.0f) return platform::ONESTOPBIT;
    if (stop_bits == 2.0f) return platform::TWOSTOPBITS;
    return platform::ONE5STOPBITS;   // 1.5 and every other value
}

// Changes the flow-control fields for a handshake mode; fields a mode does
// not name keep the driver's values.
void apply_handshake(SerialConfig* config, int32_t handshake, int32_t input_queue) {
    switch (handshake) {
    case HANDSHAKE_NONE:
        config->fOutxCtsFlow = 0;
        config->fRtsControl = platform::SERIAL_CONTROL_DISABLE;
        break;
    case HANDSHAKE_RTS_ON:
        config->fOutxCtsFlow = 0;
        config->fRtsControl = platform::SERIAL_CONTROL_ENABLE;
        break;
    case HANDSHAKE_RTS_CTS:
        config->fOutxCtsFlow = 1;
        config->fRtsControl = platform::SERIAL_CONTROL_HANDSHAKE;
        break;
    case HANDSHAKE_XON_XOFF:
        config->fOutX = 1;
        config->fInX = 1;
        config->XonChar = 0x11;
        config->XoffChar = 0x13;
        config->XonLim = uint16_t(input_queue / 10);
        config->XoffLim = uint16_t((input_queue / 10) * 7);
        break;
    default:
        break;
    }
}

// Reads the driver's configuration, sets the line format and handshake, and
// writes it back; false if the device refuses either step.
bool configure(platform::SerialDriver& driver, platform::SerialHandle handle, int32_t baud, int32_t parity,
               int32_t data_bits, float stop_bits, int32_t handshake, int32_t input_queue) {
    SerialConfig config{};
    if (!driver.read_config(handle, &config)) return false;
    config.baud_rate = uint32_t(baud);
    config.parity = uint8_t(parity);
    config.byte_size = uint8_t(data_bits);
    config.fParity = 1;
    config.stop_bits = stop_bit_code(stop_bits);
    apply_handshake(&config, handshake, input_queue);
    return driver.write_config(handle, config);
}

}  // namespace

int32_t open_serial_port(int32_t number, const char* name, int32_t baud, int32_t parity, int32_t data_bits,
                         float stop_bits, int32_t handshake, int32_t input_queue, int32_t output_queue) {
    SerialLibraryState* state = serial_library();
    if (!state) return 0;
    state->last_open_failure = SERIAL_OPEN_ABSENT;   // no name names no device
    if (!name) return 0;
    char device[SERIAL_NAME_LIMIT + 1] = {};
    std::memcpy(device, name, strnlen(name, SERIAL_NAME_LIMIT));
    platform::SerialDriver& driver = platform::serial_driver();
    const platform::SerialOpenResult opened = driver.open_detailed(device);
    const platform::SerialHandle handle = opened.handle;
    state->last_open_failure = handle ? SERIAL_OPEN_OK : int32_t(opened.failure);
    if (!handle) return 0;
    if (input_queue > 0 && output_queue > 0) (void)driver.set_queue_sizes(handle, input_queue, output_queue);
    if (!configure(driver, handle, baud, parity, data_bits, stop_bits, handshake, input_queue)) {
        driver.close(handle);
        state->last_open_failure = SERIAL_OPEN_OTHER;
        return 0;
    }
    (void)driver.set_timeouts(handle, SERIAL_TIMEOUTS);
    // Only now does the number change hands: an old port under it is closed
    // by the registry's release callback, and a failed open above left it alone.
    auto* record = static_cast<SerialPortRecord*>(obtain_object(state->ports, number));
    if (!record) {
        driver.close(handle);
        state->last_open_failure = SERIAL_OPEN_OTHER;
        return 0;
    }
    record->handle = handle;
    return number == DYNAMIC_NUMBER ? dynamic_number_of(state->ports, record) : handle;
}
