#include "platform/sim/sim_tone.h"

#include "platform/clock.h"

namespace platform::sim {

void SimTone::play(uint32_t frequency_hz, uint32_t duration_ms) {
    calls_.push_back(SimToneCall{frequency_hz, duration_ms, clock().now_ms()});
    clock().sleep_ms(duration_ms);
}

}  // namespace platform::sim
