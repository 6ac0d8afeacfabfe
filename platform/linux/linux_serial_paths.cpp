#include "platform/linux/linux_serial_paths.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {
namespace {

struct ComRange {
    int first_com;
    int last_com;
    const char* device;   // device name stem; the number counts from 0
};

const ComRange COM_TABLE[] = {
    {1, 4, "ttyS"},
    {5, 20, "ttyUSB"},
    {21, 26, "ttyACM"},
};

// The number n of "COMn" with no leading zero, or 0 if the name is not of that form.
int com_number(const std::string& name) {
    if (name.size() < 4 || name.size() > 6 || name.compare(0, 3, "COM") != 0 || name[3] == '0') return 0;
    int number = 0;
    for (size_t i = 3; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::vector<std::string> words_of_file(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Console names and device numbers ("major:minor") the kernel reports.
struct ConsoleList {
    std::vector<std::string> names;
    std::vector<dev_t> devices;
    bool known = false;   // at least one of the two lists named a console
};

ConsoleList read_consoles(const LinuxSerialRoots& roots) {
    ConsoleList list;
    const std::string tty_class = roots.sys + "/class/tty/";
    for (const std::string& name : words_of_file(tty_class + "console/active")) {
        list.names.push_back(name);
        // tty0 stands for the virtual terminal in front; its own "active" names it.
        for (const std::string& front : words_of_file(tty_class + name + "/active")) list.names.push_back(front);
    }
    std::ifstream consoles(roots.proc + "/consoles");
    for (std::string line; std::getline(consoles, line);) {
        std::istringstream fields(line);
        std::string name, field, last;
        if (!(fields >> name)) continue;
        list.names.push_back(name);
        while (fields >> field) last = field;
        unsigned major_number = 0, minor_number = 0;
        if (std::sscanf(last.c_str(), "%u:%u", &major_number, &minor_number) == 2)
            list.devices.push_back(makedev(major_number, minor_number));
    }
    // Lists that cannot be read, or name nothing, do not tell which device is the console.
    list.known = !list.names.empty();
    list.names.push_back("console");
    list.devices.push_back(makedev(5, 1));   // /dev/console
    return list;
}

// The built-in serial ports, ttyS0 and up: the ones a serial console uses.
constexpr unsigned TTYS_MAJOR = 4;
constexpr unsigned TTYS_FIRST_MINOR = 64;

bool is_builtin_serial_name(const std::string& name) {
    return name.size() > 4 && name.compare(0, 4, "ttyS") == 0 && name[4] >= '0' && name[4] <= '9';
}

std::string base_name(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string serial_device_path(const LinuxSerialRoots& roots, const char* name) {
    if (!name || !*name) return {};
    std::string cut(name, strnlen(name, SERIAL_NAME_LIMIT));
    if (int number = com_number(cut))
        for (const ComRange& range : COM_TABLE)
            if (number >= range.first_com && number <= range.last_com)
                return roots.dev + "/" + range.device + std::to_string(number - range.first_com);
    return roots.dev + "/" + cut;
}

ConsoleStatus console_status(const LinuxSerialRoots& roots, const std::string& path) {
    const ConsoleList consoles = read_consoles(roots);
    // Compare both the name the path leads to (through links) and the device number.
    std::vector<std::string> names{base_name(path)};
    if (char* resolved = realpath(path.c_str(), nullptr)) {
        names.push_back(base_name(resolved));
        std::free(resolved);
    }
    for (const std::string& name : names)
        for (const std::string& console : consoles.names)
            if (name == console) return ConsoleStatus::CONSOLE;
    struct stat info {};
    const bool device = stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
    if (device)
        for (dev_t console : consoles.devices)
            if (info.st_rdev == console) return ConsoleStatus::CONSOLE;
    if (consoles.known) return ConsoleStatus::NOT_CONSOLE;
    for (const std::string& name : names)
        if (is_builtin_serial_name(name)) return ConsoleStatus::UNKNOWN_SERIAL;
    if (device && major(info.st_rdev) == TTYS_MAJOR && minor(info.st_rdev) >= TTYS_FIRST_MINOR)
        return ConsoleStatus::UNKNOWN_SERIAL;
    return ConsoleStatus::NOT_CONSOLE;
}

bool is_active_console(const LinuxSerialRoots& roots, const std::string& path) {
    return console_status(roots, path) == ConsoleStatus::CONSOLE;
}

}  // namespace platform
