// What the kernel tells about a serial device in sysfs, read without
// opening it: the USB adapter's latency timer and whether a classic port
// has a UART behind its node. The sysfs root comes from LinuxSerialRoots,
// so tests read a fake tree.
#pragma once
#include <string>

#include "platform/linux/linux_serial_paths.h"

namespace platform {

// The latency timer in ms of the USB serial adapter behind the device (FTDI
// adapters: class/tty/<name>/device/latency_timer); 0 if it has none or it cannot be read.
int adapter_latency_timer_ms(const LinuxSerialRoots& roots, const std::string& device_path);

// True if the device is a classic port whose node has no UART behind it (class/tty/<name>/type is 0).
bool port_without_uart(const LinuxSerialRoots& roots, const std::string& device_path);

}  // namespace platform
