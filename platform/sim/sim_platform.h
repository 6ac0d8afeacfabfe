// The simulated platform for a test: a virtual clock, a simulated serial
// driver, tone, audio capture, instance lock, scheduling priority and line log, installed while the
// object lives and replaced by the real services when it goes. Further simulated services
// join as members with the same install-in-constructor rule.
//
//     SimPlatform sim(0xFFFFFF00u);            // virtual clock close to its wrap
//     SimDial dial;
//     dial.start_at(sim.clock.now_ms()).pause(100).digit(3);
//     sim.serial.add_port("COM3");
//     sim.serial.attach_dial("COM3", &dial);
#pragma once
#include <cstdint>

#include "platform/sim/sim_audio_capture.h"
#include "platform/sim/sim_dial.h"
#include "platform/sim/sim_instance_lock.h"
#include "platform/sim/sim_line_log.h"
#include "platform/sim/sim_priority.h"
#include "platform/sim/sim_serial_driver.h"
#include "platform/sim/sim_tone.h"
#include "platform/sim/virtual_clock.h"

namespace platform::sim {

struct SimPlatform {
    explicit SimPlatform(uint32_t start_ms = 0);
    ~SimPlatform();
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;

    VirtualClock clock;
    SimSerialDriver serial;
    SimTone tone;
    SimAudioCapture audio;
    SimInstanceLock lock;
    SimPriority priority;
    SimLineLog log;
};

}  // namespace platform::sim
