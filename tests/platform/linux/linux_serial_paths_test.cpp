#include "platform/linux/linux_serial_paths.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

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

TEST_F(FakeConsoleTree, WithoutConsoleFilesNothingCountsAsConsoleButTheConsoleItself) {
    std::filesystem::remove_all(root_.path() + "/sys");
    std::filesystem::remove_all(root_.path() + "/proc");
    EXPECT_FALSE(is_active_console(roots_, dev("ttyS1")));
    EXPECT_TRUE(is_active_console(roots_, dev("console")));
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
    std::set<std::string> opened;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n;) {
            auto* event = reinterpret_cast<inotify_event*>(p);
            if (event->len) opened.insert(event->name);
            p += sizeof(inotify_event) + event->len;
        }
    close(watch);
    EXPECT_EQ(opened, std::set<std::string>{"ttyS0"});
}

}  // namespace
}  // namespace platform
