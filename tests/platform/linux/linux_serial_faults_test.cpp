// Why a device cannot be used, as the Linux driver tells it: errno mapping,
// the sysfs facts read from a fake tree, and real failures of
// pseudo-terminals (held by another opener, hung up like a pulled adapter).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <string>

#include "platform/linux/linux_serial.h"
#include "platform/linux/linux_serial_errors.h"
#include "platform/linux/linux_serial_sysfs.h"
#include "platform/linux/unique_fd.h"
#include "platform/status_share.h"
#include "tests/platform/temp_dir.h"

namespace platform {
namespace {

// open_failure_of sorts each errno into what the user can act on: connect the device, get the
// rights, close the other program, or none of these.
TEST(OpenFailureOf, MapsTheErrorsOfAnOpenToWhatTheUserCanDo) {
    struct Case {
        int error_number;
        SerialOpenFailure failure;
    };
    const Case cases[] = {
        {0, SERIAL_FAILURE_NONE},
        {ENOENT, SERIAL_FAILURE_ABSENT},      {ENODEV, SERIAL_FAILURE_ABSENT},     {ENXIO, SERIAL_FAILURE_ABSENT},
        {EIO, SERIAL_FAILURE_ABSENT},         // a classic port node with no UART
        {EACCES, SERIAL_FAILURE_PERMISSION},  {EPERM, SERIAL_FAILURE_PERMISSION},
        {EBUSY, SERIAL_FAILURE_BUSY},         {EWOULDBLOCK, SERIAL_FAILURE_BUSY},
        {ENOTTY, SERIAL_FAILURE_OTHER},       {EINVAL, SERIAL_FAILURE_OTHER},      {EMFILE, SERIAL_FAILURE_OTHER},
    };
    for (const Case& c : cases) EXPECT_EQ(open_failure_of(c.error_number), c.failure) << c.error_number;
}

// Only EIO, ENODEV and ENXIO mean the device went away; a busy device, a denied one, an
// interrupted call or ENOTTY do not.
TEST(DeviceGone, OnlyTheErrorsOfAVanishedDevice) {
    for (int gone : {EIO, ENODEV, ENXIO}) EXPECT_TRUE(device_gone(gone)) << gone;
    for (int other : {0, ENOTTY, EINVAL, EBUSY, EACCES, EINTR}) EXPECT_FALSE(device_gone(other)) << other;
}

// A fake sysfs tree: an FTDI adapter at ttyUSB0, a CDC-ACM one at ttyACM0,
// classic ports with and without a UART.
class FakeSysfs : public ::testing::Test {
protected:
    // The roots point dev, sys and proc into the temporary folder, so the driver reads only the
    // files written below.
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        roots_ = {dir_.path() + "/dev", dir_.path() + "/sys", dir_.path() + "/proc"};
        dir_.write("sys/class/tty/ttyUSB0/device/latency_timer", "16\n");
        dir_.write("sys/class/tty/ttyUSB1/device/latency_timer", "1\n");
        dir_.write("sys/class/tty/ttyUSB2/device/latency_timer", "garbage\n");
        dir_.write("sys/class/tty/ttyACM0/dev", "166:0\n");
        dir_.write("sys/class/tty/ttyS1/type", "0\n");
        dir_.write("sys/class/tty/ttyS2/type", "4\n");
    }
    TempDir dir_;
    LinuxSerialRoots roots_;
};

TEST_F(FakeSysfs, ReadsTheAdaptersLatencyTimer) {
    struct Case {
        const char* device;
        int ms;
    };
    // A value that does not parse, a device with no latency_timer file and a device with no sysfs
    // entry all give 0.
    const Case cases[] = {{"ttyUSB0", 16}, {"ttyUSB1", 1}, {"ttyUSB2", 0}, {"ttyACM0", 0}, {"ttyUSB9", 0}};
    for (const Case& c : cases) EXPECT_EQ(adapter_latency_timer_ms(roots_, roots_.dev + "/" + c.device), c.ms) << c.device;
}

TEST_F(FakeSysfs, AClassicPortWithTypeZeroHasNoUart) {
    EXPECT_TRUE(port_without_uart(roots_, roots_.dev + "/ttyS1"));
    EXPECT_FALSE(port_without_uart(roots_, roots_.dev + "/ttyS2"));
    // With no type file the answer is false, so the port is not refused.
    EXPECT_FALSE(port_without_uart(roots_, roots_.dev + "/ttyUSB0")) << "no type file: not known to lack one";
}

TEST_F(FakeSysfs, AMissingDeviceIsAbsentAndAPlainFileIsNoSerialDevice) {
    dir_.write("dev/ttyUSB3", "not a tty");
    LinuxSerialDriver driver(roots_);
    // A handle of 0 means no device was opened; the failure and errno say why.
    const SerialOpenResult absent = driver.open_detailed("COM5");   // dev/ttyUSB0 does not exist
    EXPECT_EQ(absent.handle, 0);
    EXPECT_EQ(absent.failure, SERIAL_FAILURE_ABSENT);
    EXPECT_EQ(absent.error_number, ENOENT);
    // COM8 maps to ttyUSB3, a plain file: it opens, but the tty check fails with ENOTTY, which
    // maps to OTHER.
    const SerialOpenResult file = driver.open_detailed("COM8");
    EXPECT_EQ(file.handle, 0);
    EXPECT_EQ(file.failure, SERIAL_FAILURE_OTHER);
    EXPECT_EQ(file.error_number, ENOTTY);
    EXPECT_EQ(driver.device_path("COM8"), roots_.dev + "/ttyUSB3");
}

// A pseudo-terminal as the device, with a fake sysfs beside the real /dev.
class PtyFaults : public ::testing::Test {
protected:
    void SetUp() override {
        // grantpt and unlockpt must succeed on the master before the slave side can be opened.
        master_.reset(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        ASSERT_TRUE(master_.valid());
        ASSERT_EQ(grantpt(master_.get()), 0);
        ASSERT_EQ(unlockpt(master_.get()), 0);
        const std::string slave = ptsname(master_.get());
        // Dropping the leading "/dev/" gives the name the driver resolves under roots_.dev.
        name_ = slave.substr(5);                       // "pts/N"
        number_ = slave.substr(slave.rfind('/') + 1);  // its tty name "N"
        // The real /dev lets the pseudo-terminal open, while sysfs stays fake so latency files can
        // be planted.
        roots_ = {"/dev", dir_.path() + "/sys", "/proc"};
    }
    UniqueFd master_;
    std::string name_, number_;
    TempDir dir_;
    LinuxSerialRoots roots_;
};

TEST_F(PtyFaults, ADeviceHeldByAnotherOpenerIsBusy) {
    LinuxSerialDriver first(roots_), second(roots_);
    const SerialOpenResult held = first.open_detailed(name_.c_str());
    ASSERT_NE(held.handle, 0);
    EXPECT_EQ(held.failure, SERIAL_FAILURE_NONE);
    // A second driver opening the same device while the first holds it must be refused as busy.
    const SerialOpenResult refused = second.open_detailed(name_.c_str());
    EXPECT_EQ(refused.handle, 0);
    EXPECT_EQ(refused.failure, SERIAL_FAILURE_BUSY) << "errno " << refused.error_number;
    first.close(held.handle);
}

TEST_F(PtyFaults, AHungUpDeviceIsLostAndStaysLost) {
    LinuxSerialDriver driver(roots_);
    const SerialHandle handle = driver.open(name_.c_str());
    ASSERT_NE(handle, 0);
    uint32_t bits = 0;
    // On a pseudo-terminal, reading modem lines fails with ENOTTY, which must not count as losing
    // the device.
    EXPECT_FALSE(driver.modem_status(handle, &bits)) << "a pseudo-terminal has no modem lines";
    EXPECT_FALSE(driver.lost(handle)) << "ENOTTY is no loss";
    master_.reset();   // the other side goes: the kernel hangs the tty up, as for a pulled adapter
    EXPECT_FALSE(driver.modem_status(handle, &bits));
    EXPECT_TRUE(driver.lost(handle));
    // After the hang-up, every further call fails and the handle stays marked as lost until it is
    // closed.
    EXPECT_FALSE(driver.control(handle, SETRTS));
    EXPECT_TRUE(driver.lost(handle));
    driver.close(handle);
    EXPECT_FALSE(driver.lost(handle)) << "closed";
}

// The latency file is written before open, because open reads it and keeps it per handle; after
// close the handle reports 0.
TEST_F(PtyFaults, TheLatencyTimerIsReadAtTheOpen) {
    dir_.write("sys/class/tty/" + number_ + "/device/latency_timer", "16\n");
    LinuxSerialDriver driver(roots_);
    const SerialHandle handle = driver.open(name_.c_str());
    ASSERT_NE(handle, 0);
    EXPECT_EQ(driver.latency_timer_ms(handle), 16);
    driver.close(handle);
    EXPECT_EQ(driver.latency_timer_ms(handle), 0);
}

TEST(StatusShare, AReadWithinTheWindowOfADeviceReadSharesIt) {
    StatusShare share;
    uint32_t bits = 0;
    EXPECT_FALSE(share.recent(1000, &bits)) << "nothing read yet";
    share.keep(1000, 0x80);
    struct Case {
        uint64_t now_ns;
        bool shared;
    };
    // The window is inclusive. A value kept at 1000 is shared at 1000 + STATUS_SHARE_WINDOW_NS but
    // not one nanosecond later.
    const Case cases[] = {{1000, true},
                          {1000 + STATUS_SHARE_WINDOW_NS, true},
                          {1000 + STATUS_SHARE_WINDOW_NS + 1, false},
                          {1000 + 1000000, false}};   // a bounce delay of 1 ms reads afresh
    for (const Case& c : cases) {
        bits = 0;
        EXPECT_EQ(share.recent(c.now_ns, &bits), c.shared) << c.now_ns;
        // When nothing is shared, bits is left as it was, so it stays 0.
        EXPECT_EQ(bits, c.shared ? 0x80u : 0u) << c.now_ns;
    }
    EXPECT_LT(STATUS_SHARE_WINDOW_NS, 1000000u) << "below the clock's millisecond";
    // forget drops the kept value, so even a read at the same instant finds nothing.
    share.forget();
    EXPECT_FALSE(share.recent(1000, &bits));
}

}  // namespace
}  // namespace platform
