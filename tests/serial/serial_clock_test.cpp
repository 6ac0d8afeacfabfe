#include <gtest/gtest.h>

#include "platform/sim/sim_platform.h"
#include "runtime/serial/serial_port.h"

namespace {

using platform::sim::SimPlatform;

// Elapsed time as the measurement forms it: wrapping difference, compared signed.
int32_t elapsed(uint32_t later, uint32_t earlier) { return int32_t(later - earlier); }

TEST(SerialClock, ElapsedTimeComesOutRightAcrossTheWrap) {
    SimPlatform sim(0xFFFFFFFFu - 99);   // 2^32 - 100
    const uint32_t before = clock_ms();
    delay_ms(150);
    const uint32_t after = clock_ms();
    EXPECT_EQ(after, 50u);
    EXPECT_EQ(elapsed(after, before), 150);
    EXPECT_GT(elapsed(after, before), 100);
}

TEST(SerialClock, DelaysPassOnTheInstalledClock) {
    SimPlatform sim(1000);
    struct Case {
        int32_t asked;
        uint64_t passes;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {9, 9}, {100, 100}, {-1, 0}, {INT32_MIN, 0}};
    for (const Case& c : cases) {
        const uint64_t start = sim.clock.elapsed_ms();
        delay_ms(c.asked);
        EXPECT_EQ(sim.clock.elapsed_ms() - start, c.passes) << c.asked << ": a negative wait is no wait";
    }
    EXPECT_EQ(clock_ms(), 1110u);
}

}  // namespace
