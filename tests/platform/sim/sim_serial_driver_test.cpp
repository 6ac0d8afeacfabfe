#include "platform/sim/sim_serial_driver.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_platform.h"

namespace platform::sim {
namespace {

TEST(SimSerialDriver, OpensOnlyPresentPortsThatNobodyHolds) {
    SimSerialDriver driver;
    driver.add_port("COM1");
    driver.add_port("COM2", SIM_PORT_BUSY);
    driver.add_port("COM3", SIM_PORT_ABSENT);
    struct Case {
        const char* name;
        bool opens;
    };
    for (const Case c : {Case{"COM1", true}, Case{"COM2", false}, Case{"COM3", false}, Case{"COM4", false},
                          Case{"com1", false}}) {
        const SerialHandle handle = driver.open(c.name);
        EXPECT_EQ(handle != 0, c.opens) << c.name;
        if (handle) driver.close(handle);
    }
    const SerialHandle first = driver.open("COM1");
    ASSERT_NE(first, 0);
    EXPECT_EQ(driver.open("COM1"), 0) << "exclusive: a second open of a live port fails";
    EXPECT_EQ(driver.open_session("COM1")->handle, first);
    driver.close(first);
    EXPECT_NE(driver.open("COM1"), 0) << "free again after the close";
    EXPECT_EQ(driver.open(nullptr), 0);
}

TEST(SimSerialDriver, ServesTheDialOnlyWhileRtsFeedsTheContacts) {
    SimPlatform sim(1000);
    SimDial dial;
    dial.start_at(1000).pause(50).set_contact(DIAL_NSI, 0);
    sim.serial.add_port("COM3");
    sim.serial.attach_dial("COM3", &dial);
    const SerialHandle handle = sim.serial.open("COM3");
    uint32_t bits = 0xFF;
    ASSERT_TRUE(sim.serial.modem_status(handle, &bits));
    EXPECT_EQ(bits, 0u) << "RTS is off after the open with the default driver values";
    ASSERT_TRUE(sim.serial.control(handle, SETRTS));
    ASSERT_TRUE(sim.serial.modem_status(handle, &bits));
    EXPECT_EQ(bits, MS_RLSD_ON | MS_DSR_ON) << "nsi and nsr closed at rest";
    sim.clock.advance(50);
    ASSERT_TRUE(sim.serial.modem_status(handle, &bits));
    EXPECT_EQ(bits, uint32_t(MS_DSR_ON)) << "the dial's levels at the virtual clock's time";
    ASSERT_TRUE(sim.serial.control(handle, CLRRTS));
    ASSERT_TRUE(sim.serial.modem_status(handle, &bits));
    EXPECT_EQ(bits, 0u);
}

TEST(SimSerialDriver, ServesTheDialOnTheRealClockToo) {
    SimDial dial;
    dial.start_at(clock().now_ms()).pause(20).set_contact(DIAL_NSI, 0);
    SimSerialDriver driver;
    driver.add_port("COM3");
    driver.attach_dial("COM3", &dial);
    const SerialHandle handle = driver.open("COM3");
    ASSERT_TRUE(driver.control(handle, SETRTS));
    clock().sleep_ms(30);
    uint32_t bits = 0;
    ASSERT_TRUE(driver.modem_status(handle, &bits));
    EXPECT_EQ(bits, uint32_t(MS_DSR_ON)) << "at least 30 ms have passed: nsi has opened";
}

TEST(SimSerialDriver, AnUnpluggedAdapterFailsEveryRequest) {
    SimPlatform sim;
    SimDial dial;
    dial.pause(100).unplug();
    sim.serial.add_port("COM5");
    sim.serial.attach_dial("COM5", &dial);
    const SerialHandle handle = sim.serial.open("COM5");
    uint32_t bits = 0;
    SerialConfig config{};
    EXPECT_TRUE(sim.serial.modem_status(handle, &bits));
    sim.clock.advance(100);
    EXPECT_FALSE(sim.serial.modem_status(handle, &bits));
    EXPECT_FALSE(sim.serial.read_config(handle, &config));
    EXPECT_FALSE(sim.serial.control(handle, SETRTS));
    EXPECT_EQ(sim.serial.status_reads(), 2u);
}

TEST(SimSerialDriver, AFailedOpenSaysWhyAndTheCallRecordsIt) {
    SimSerialDriver driver;
    driver.add_port("COM5");
    driver.add_port("COM6", SIM_PORT_BUSY);
    driver.add_port("COM7", SIM_PORT_DENIED);
    driver.add_port("COM8", SIM_PORT_ABSENT);
    const SerialHandle held = driver.open("COM5");
    ASSERT_NE(held, 0);
    struct Case {
        const char* name;
        SerialOpenFailure failure;
    };
    const Case cases[] = {{"COM5", SERIAL_FAILURE_BUSY},   // already open
                          {"COM6", SERIAL_FAILURE_BUSY},
                          {"COM7", SERIAL_FAILURE_PERMISSION},
                          {"COM8", SERIAL_FAILURE_ABSENT},
                          {"COM9", SERIAL_FAILURE_ABSENT}};
    for (const Case& c : cases) {
        const SerialOpenResult result = driver.open_detailed(c.name);
        EXPECT_EQ(result.handle, 0) << c.name;
        EXPECT_EQ(result.failure, c.failure) << c.name;
        EXPECT_EQ(driver.calls().back().failure, c.failure) << c.name;
        EXPECT_FALSE(driver.calls().back().succeeded) << c.name;
    }
    EXPECT_EQ(driver.device_path("COM5"), "/dev/ttyUSB0");
}

TEST(SimSerialDriver, APulledAdapterLosesItsSessionForGoodAndOpensAgainOnceBack) {
    SimPlatform sim;
    SimDial dial;
    dial.pause(100).unplug().pause(100).plug_in();
    sim.serial.add_port("COM5");
    sim.serial.set_latency_timer("COM5", 16);
    sim.serial.attach_dial("COM5", &dial);
    const SerialHandle first = sim.serial.open("COM5");
    ASSERT_NE(first, 0);
    EXPECT_EQ(sim.serial.latency_timer_ms(first), 16);
    uint32_t bits = 0;
    EXPECT_TRUE(sim.serial.modem_status(first, &bits));
    EXPECT_FALSE(sim.serial.lost(first));
    sim.clock.advance(150);   // pulled
    EXPECT_FALSE(sim.serial.modem_status(first, &bits));
    EXPECT_TRUE(sim.serial.lost(first));
    sim.serial.close(first);
    EXPECT_EQ(sim.serial.open_detailed("COM5").failure, SERIAL_FAILURE_ABSENT) << "still pulled";
    sim.clock.advance(50);    // plugged in again
    const SerialHandle second = sim.serial.open("COM5");
    ASSERT_NE(second, 0);
    EXPECT_TRUE(sim.serial.modem_status(second, &bits));
    EXPECT_FALSE(sim.serial.lost(second));
}

TEST(SimSerialDriver, RecordsEveryRequestOfASessionAfterTheClose) {
    SimSerialDriver driver;
    driver.add_port("COM1");
    driver.set_faults("COM1", SIM_FAULT_TIMEOUTS);
    const SerialHandle handle = driver.open("COM1");
    SerialConfig config{};
    ASSERT_TRUE(driver.read_config(handle, &config));
    config.fRtsControl = SERIAL_CONTROL_ENABLE;
    ASSERT_TRUE(driver.write_config(handle, config));
    EXPECT_FALSE(driver.set_timeouts(handle, SerialTimeouts{1, 2, 3, 4, 5}));
    EXPECT_TRUE(driver.control(handle, SETBREAK));
    driver.close(handle);
    driver.close(handle);

    const SimSession* session = driver.session(handle);
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->open);
    EXPECT_TRUE(session->rts) << "RTS enabled by the configuration";
    EXPECT_TRUE(session->in_break);
    EXPECT_FALSE(session->timeouts_set);
    ASSERT_EQ(session->configs_written.size(), 1u);
    EXPECT_EQ(session->configs_written[0].fRtsControl, SERIAL_CONTROL_ENABLE);
    std::vector<std::pair<SimSerialCallKind, bool>> calls;
    for (const SimSerialCall& call : driver.calls()) calls.emplace_back(call.kind, call.succeeded);
    EXPECT_EQ(calls, (std::vector<std::pair<SimSerialCallKind, bool>>{
                         {SIM_CALL_OPEN, true}, {SIM_CALL_READ_CONFIG, true}, {SIM_CALL_WRITE_CONFIG, true},
                         {SIM_CALL_TIMEOUTS, false}, {SIM_CALL_CONTROL, true}, {SIM_CALL_CLOSE, true},
                         {SIM_CALL_CLOSE, false}}));
}

TEST(SimPlatform, InstallsTheSimulatedServicesWhileItLives) {
    {
        SimPlatform sim(77);
        EXPECT_EQ(&clock(), &sim.clock);
        EXPECT_EQ(&serial_driver(), &sim.serial);
        EXPECT_EQ(&tone(), &sim.tone);
        EXPECT_EQ(&instance_lock(), &sim.lock);
        EXPECT_EQ(clock().now_ms(), 77u);
        tone().play(450, 200);
        EXPECT_EQ(clock().now_ms(), 277u) << "the tone's length passes on the virtual clock";
        ASSERT_EQ(sim.tone.calls().size(), 1u);
        EXPECT_EQ(sim.tone.calls()[0].started_at, 77u);
        sim.lock.set_result(INSTANCE_LOCK_ALREADY_EXISTED);
        EXPECT_EQ(instance_lock().create("QDX"), INSTANCE_LOCK_ALREADY_EXISTED);
        EXPECT_EQ(sim.lock.names(), std::vector<std::string>{"QDX"});
    }
    EXPECT_EQ(dynamic_cast<VirtualClock*>(&clock()), nullptr);
    EXPECT_EQ(dynamic_cast<SimSerialDriver*>(&serial_driver()), nullptr) << "the real services are back";
}

}  // namespace
}  // namespace platform::sim
