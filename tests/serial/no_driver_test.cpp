// A test program that installs no serial driver reaches no real device: the
// fallback it links refuses every open and fails the test that tried.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/linux/linux_serial.h"
#include "platform/serial_driver.h"

namespace {

platform::SerialHandle open_without_driver() { return platform::serial_driver().open("COM1"); }

TEST(NoSerialDriver, AnOpenFailsAndFailsTheTest) {
    platform::install_serial_driver(nullptr);
    EXPECT_EQ(dynamic_cast<platform::LinuxSerialDriver*>(&platform::serial_driver()), nullptr);
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(open_without_driver(), 0), "no serial driver is installed");
    uint32_t bits = 0xFF;
    EXPECT_FALSE(platform::serial_driver().modem_status(1, &bits));
    EXPECT_FALSE(platform::serial_driver().control(1, platform::SETRTS));
}

}  // namespace
