// CLOCK_MONOTONIC in milliseconds, truncated to 32 bits; clock_nanosleep.
#pragma once
#include "platform/clock.h"

namespace platform {

class LinuxClock final : public Clock {
public:
    uint32_t now_ms() override;
    void sleep_ms(uint32_t ms) override;
};

}  // namespace platform
