// Where a serial port name leads on Linux, and whether that device is the
// kernel's console (which is never opened). The /dev, /sys and /proc roots
// can be replaced, so tests work on a fake tree instead of real devices.
#pragma once
#include <string>

namespace platform {

struct LinuxSerialRoots {
    std::string dev = "/dev";
    std::string sys = "/sys";
    std::string proc = "/proc";
};

// Longest part of a port name that reaches the device path.
constexpr size_t SERIAL_NAME_LIMIT = 59;

// Device path of a port name: COM1-COM4 are ttyS0-3, COM5-COM20 ttyUSB0-15,
// COM21-COM26 ttyACM0-5; any other name is the name under the device folder,
// cut after SERIAL_NAME_LIMIT characters. Empty for a null or empty name.
std::string serial_device_path(const LinuxSerialRoots& roots, const char* name);

// Whether a device may be a console the kernel writes to.
enum class ConsoleStatus {
    NOT_CONSOLE,
    CONSOLE,          // listed in sys/class/tty/console/active or proc/consoles, or /dev/console
    UNKNOWN_SERIAL,   // a ttyS device while neither list can be read: it may be the console
};

// The console status of the device at path (or the device it leads to).
ConsoleStatus console_status(const LinuxSerialRoots& roots, const std::string& path);

// True if the device at path is (or leads to) a console the kernel writes to,
// as listed in sys/class/tty/console/active and proc/consoles.
bool is_active_console(const LinuxSerialRoots& roots, const std::string& path);

}  // namespace platform
