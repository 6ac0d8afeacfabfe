#include "platform/sim/sim_platform.h"

namespace platform::sim {

SimPlatform::SimPlatform(uint32_t start_ms) : clock(start_ms) {
    serial.wait_on(&clock);
    install_clock(&clock);
    install_serial_driver(&serial);
    install_tone(&tone);
    install_instance_lock(&lock);
    install_priority(&priority);
}

SimPlatform::~SimPlatform() {
    install_priority(nullptr);
    install_instance_lock(nullptr);
    install_tone(nullptr);
    install_serial_driver(nullptr);
    install_clock(nullptr);
}

}  // namespace platform::sim
