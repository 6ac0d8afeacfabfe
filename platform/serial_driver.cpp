#include "platform/serial_driver.h"

#include "platform/linux/linux_serial.h"

namespace platform {
namespace {
SerialDriver* g_serial_driver = nullptr;
}  // namespace

// Weak, so that a test program links its own fallback that refuses every
// open instead of reaching real devices. Made on first use, so a program
// that installs the simulated driver never builds it.
__attribute__((weak)) SerialDriver& fallback_serial_driver() {
    static LinuxSerialDriver driver;
    return driver;
}

SerialOpenResult SerialDriver::open_detailed(const char* name) {
    const SerialHandle handle = open(name);
    return {handle, handle ? SERIAL_FAILURE_NONE : SERIAL_FAILURE_OTHER, 0};
}

void install_serial_driver(SerialDriver* driver) { g_serial_driver = driver; }
SerialDriver& serial_driver() { return g_serial_driver ? *g_serial_driver : fallback_serial_driver(); }

}  // namespace platform
