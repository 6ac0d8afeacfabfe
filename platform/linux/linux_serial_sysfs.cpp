#include "platform/linux/linux_serial_sysfs.h"

#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

// The tty's own name: the last part of the path it leads to through links.
std::string tty_name(const std::string& device_path) {
    std::string resolved = device_path;
    if (char* real = realpath(device_path.c_str(), nullptr)) {
        resolved = real;
        std::free(real);
    }
    const size_t slash = resolved.rfind('/');
    return slash == std::string::npos ? resolved : resolved.substr(slash + 1);
}

// The first number of a sysfs attribute file; -1 if it is missing or holds none.
long read_number(const std::string& path) {
    std::ifstream in(path);
    long value = -1;
    if (!(in >> value)) return -1;
    return value;
}

}  // namespace

int adapter_latency_timer_ms(const LinuxSerialRoots& roots, const std::string& device_path) {
    const long ms = read_number(roots.sys + "/class/tty/" + tty_name(device_path) + "/device/latency_timer");
    return ms > 0 && ms < 100000 ? int(ms) : 0;
}

bool port_without_uart(const LinuxSerialRoots& roots, const std::string& device_path) {
    return read_number(roots.sys + "/class/tty/" + tty_name(device_path) + "/type") == 0;
}

}  // namespace platform
