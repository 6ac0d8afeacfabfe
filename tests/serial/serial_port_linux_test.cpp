#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>

#include <string>

#include "platform/linux/linux_serial.h"
#include "platform/linux/unique_fd.h"
#include "runtime/runtime.h"
#include "runtime/serial/serial_port.h"

namespace {

// The runtime on the Linux driver, with a pseudo-terminal as the device: it
// opens and configures like a serial port but has no modem lines.
class SerialOnPty : public ::testing::Test {
protected:
    void SetUp() override {
        master_.reset(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        ASSERT_TRUE(master_.valid());
        ASSERT_EQ(grantpt(master_.get()), 0);
        ASSERT_EQ(unlockpt(master_.get()), 0);
        name_ = std::string(ptsname(master_.get())).substr(5);   // "pts/N"
        platform::install_serial_driver(&driver_);
        start_runtime();
    }
    void TearDown() override {
        stop_runtime_no_exit();
        platform::install_serial_driver(nullptr);
    }

    platform::UniqueFd master_;
    std::string name_;
    platform::LinuxSerialDriver driver_;
};

TEST_F(SerialOnPty, TheApplicationsOpenSetsUpTheLineAndAFailedStatusReadIsZero) {
    const int32_t handle = open_serial_port(0, name_.c_str(), 300, 0, 8, 1.0f, 0, 1024, 1024);
    ASSERT_GT(handle, 0);
    termios tio{};
    ASSERT_EQ(tcgetattr(master_.get(), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B300));
    EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS | CLOCAL), tcflag_t(CS8 | CLOCAL));
    EXPECT_EQ(tio.c_cc[VMIN], 1);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
    EXPECT_EQ(driver_.settings(handle)->input_queue, 1024) << "queue sizes are recorded";

    for (int32_t line : {4, 5, 6, 7}) EXPECT_EQ(serial_line_state(0, line), 0) << "TIOCMGET fails on a pty";
    EXPECT_EQ(set_serial_line(0, 2, 1), 0) << "no RTS to switch: the failure is reported";
    EXPECT_EQ(set_serial_line(0, 3, 1), 1);
    EXPECT_EQ(set_serial_line(0, 3, 0), 1);
    EXPECT_EQ(set_serial_line(0, 8, 0x91), 1);
    EXPECT_EQ(serial_line_state(0, 8), -111);

    EXPECT_EQ(open_serial_port(1, name_.c_str(), 300, 0, 8, 1.0f, 0, 1024, 1024), 0) << "exclusive";
    EXPECT_EQ(serial_line_state(0, 8), -111) << "port 0 is untouched";
    stop_runtime_no_exit();
    EXPECT_EQ(driver_.settings(handle), nullptr) << "the runtime's stop closed the device";
    start_runtime();
}

}  // namespace
