// Compiled into every test program: while no serial driver is installed,
// every open fails and fails the running test, so a test that forgot the
// simulated platform never reaches a real device (the program's fallback is
// the Linux driver). Tests of the Linux driver install it explicitly.
#include <gtest/gtest.h>

#include "platform/serial_driver.h"

namespace platform {
namespace {

class RefusingSerialDriver final : public SerialDriver {
public:
    SerialHandle open(const char* name) override {
        ADD_FAILURE() << "serial device \"" << (name ? name : "(null)")
                      << "\" opened while no serial driver is installed; a test installs the simulated one";
        return 0;
    }
    bool set_queue_sizes(SerialHandle, int32_t, int32_t) override { return false; }
    bool read_config(SerialHandle, SerialConfig*) override { return false; }
    bool write_config(SerialHandle, const SerialConfig&) override { return false; }
    bool set_timeouts(SerialHandle, const SerialTimeouts&) override { return false; }
    bool modem_status(SerialHandle, uint32_t*) override { return false; }
    bool control(SerialHandle, SerialControlRequest) override { return false; }
    void close(SerialHandle) override {}
};

}  // namespace

SerialDriver& fallback_serial_driver() {
    static RefusingSerialDriver driver;
    return driver;
}

}  // namespace platform
