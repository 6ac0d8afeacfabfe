#include "platform/linux/linux_serial_paths.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>

#include "platform/linux/linux_serial.h"
#include "tests/platform/temp_dir.h"

namespace platform {
namespace {

TEST(SerialDevicePath, MapsComNamesByTheTableAndEverythingElseUnderTheDeviceFolder) {
    const LinuxSerialRoots roots{"/fake/dev", "/fake/sys", "/fake/proc"};
    const std::string long_name = "serial/by-id/usb-0123456789abcdefghijklmnopqrstuvwxyz-0123456789-port0";
    ASSERT_EQ(long_name.size(), 70u);
    struct Case {
        std::string name;
        std::string device;
    };
    const Case cases[] = {
        {"COM1", "ttyS0"},     {"COM4", "ttyS3"},       {"COM5", "ttyUSB0"}, {"COM20", "ttyUSB15"},
        {"COM21", "ttyACM0"},  {"COM26", "ttyACM5"},    {"COM27", "COM27"},  {"COM0", "COM0"},
        {"COM01", "COM01"},    {"COM3x", "COM3x"},      {"COM", "COM"},      {"ttyUSB3", "ttyUSB3"},
        {"pts/4", "pts/4"},    {long_name, long_name.substr(0, 59)},
    };
    for (const Case& c : cases) EXPECT_EQ(serial_device_path(roots, c.name.c_str()), "/fake/dev/" + c.device) << c.name;
    EXPECT_EQ(serial_device_path(roots, ""), "");
    EXPECT_EQ(serial_device_path(roots, nullptr), "");
}

// Names of the files opened in a watched folder, read from the inotify
// descriptor, which is closed.
std::set<std::string> opened_names(int watch) {
    std::set<std::string> opened;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n;) {
            auto* event = reinterpret_cast<inotify_event*>(p);
            if (event->len) opened.insert(event->name);
            p += sizeof(inotify_event) + event->len;
        }
    close(watch);
    return opened;
}

// A fake tree: the kernel writes to ttyS1 and to the virtual terminal in
// front (tty0 stands for tty2), and lists ttyUSB1 in /proc/consoles.
class FakeConsoleTree : public ::testing::Test {
protected:
    void SetUp() override {
        root_.write("sys/class/tty/console/active", "tty0 ttyS1\n");
        root_.write("sys/class/tty/tty0/active", "tty2\n");
        root_.write("proc/consoles", "ttyUSB1              -W- (E  p a)    188:1\n");
        for (const char* device : {"ttyS0", "ttyS1", "ttyS2", "tty2", "ttyUSB0", "ttyUSB1"}) root_.write(std::string("dev/") + device, "");
        std::filesystem::create_symlink("ttyS1", root_.path() + "/dev/serial1");
        roots_ = LinuxSerialRoots{root_.path() + "/dev", root_.path() + "/sys", root_.path() + "/proc"};
    }
    std::string dev(const char* name) const { return roots_.dev + "/" + name; }

    TempDir root_;
    LinuxSerialRoots roots_;
};

TEST_F(FakeConsoleTree, FindsTheActiveConsolesByNameLinkAndList) {
    struct Case {
        const char* device;
        bool console;
    };
    const Case cases[] = {{"ttyS1", true},  {"serial1", true}, {"tty2", true},   {"ttyUSB1", true},
                          {"console", true}, {"ttyS0", false},  {"ttyS2", false}, {"ttyUSB0", false}};
    for (const Case& c : cases) EXPECT_EQ(is_active_console(roots_, dev(c.device)), c.console) << c.device;
}

// Without a readable list (or with lists that name nothing) the console is
// unknown: every ttyS device may be it; other devices stay usable.
TEST_F(FakeConsoleTree, WithoutConsoleListsEveryTtySMayBeTheConsole) {
    struct Case {
        const char* device;
        ConsoleStatus status;
    };
    const Case cases[] = {{"ttyS0", ConsoleStatus::UNKNOWN_SERIAL},   {"ttyS1", ConsoleStatus::UNKNOWN_SERIAL},
                          {"serial1", ConsoleStatus::UNKNOWN_SERIAL}, {"console", ConsoleStatus::CONSOLE},
                          {"ttyUSB0", ConsoleStatus::NOT_CONSOLE},    {"tty2", ConsoleStatus::NOT_CONSOLE}};
    for (const char* lists : {"unreadable", "empty"}) {
        SCOPED_TRACE(lists);
        std::filesystem::remove_all(root_.path() + "/sys");
        std::filesystem::remove_all(root_.path() + "/proc");
        if (std::string(lists) == "empty") {
            root_.write("sys/class/tty/console/active", "");
            root_.write("proc/consoles", "\n");
        }
        for (const Case& c : cases) EXPECT_EQ(console_status(roots_, dev(c.device)), c.status) << c.device;
    }
    // One list is enough to know.
    root_.write("proc/consoles", "ttyUSB1              -W- (E  p a)    188:1\n");
    EXPECT_EQ(console_status(roots_, dev("ttyS0")), ConsoleStatus::NOT_CONSOLE);
    EXPECT_EQ(console_status(roots_, dev("ttyUSB1")), ConsoleStatus::CONSOLE);
}

// With the console unknown the driver opens no ttyS device, says why once on
// standard error, and still opens other devices.
TEST_F(FakeConsoleTree, WithTheConsoleUnknownTheDriverOpensNoTtySAndSaysWhy) {
    std::filesystem::remove_all(root_.path() + "/sys");
    std::filesystem::remove_all(root_.path() + "/proc");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, roots_.dev.c_str(), IN_OPEN), 0);
    LinuxSerialDriver driver(roots_);
    ::testing::internal::CaptureStderr();
    for (const char* name : {"COM1", "COM2", "COM3", "serial1", "COM5"}) EXPECT_EQ(driver.open(name), 0) << name;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("waehlprobe: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("console"), std::string::npos) << said;
    const std::set<std::string> opened = opened_names(watch);
    EXPECT_EQ(opened, std::set<std::string>{"ttyUSB0"});   // COM5: opened, but a plain file is no tty
}

// The driver must not even open the console: opening a tty raises its lines.
TEST_F(FakeConsoleTree, TheDriverNeverOpensAConsoleDevice) {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, roots_.dev.c_str(), IN_OPEN), 0);
    LinuxSerialDriver driver(roots_);
    EXPECT_EQ(driver.open("COM2"), 0);      // ttyS1: the console
    EXPECT_EQ(driver.open("serial1"), 0);   // a link to it
    EXPECT_EQ(driver.open("COM1"), 0);      // ttyS0: opened, but a plain file is no tty
    const std::set<std::string> opened = opened_names(watch);
    EXPECT_EQ(opened, std::set<std::string>{"ttyS0"});
}

}  // namespace
}  // namespace platform
