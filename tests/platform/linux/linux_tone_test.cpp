#include "platform/linux/linux_tone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/linux/tone_wave.h"
#include "platform/sim/virtual_clock.h"

namespace platform {
namespace {

std::vector<int16_t> whole_tone(uint32_t frequency_hz, uint32_t duration_ms) {
    const ToneWave wave = tone_wave(frequency_hz, duration_ms);
    std::vector<int16_t> samples(wave.total_frames);
    tone_samples(wave, 0, samples.size(), samples.data());
    return samples;
}

TEST(ToneWave, SineOfTheAskedFrequencyThatFadesInAndOut) {
    const std::vector<int16_t> s = whole_tone(450, 200);
    ASSERT_EQ(s.size(), 9600u);
    const size_t fade = 240;   // 5 ms
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    for (size_t i = 0; i < fade; ++i) {
        const int limit = int(TONE_PEAK * double(i) / fade) + 1;
        EXPECT_LE(std::abs(s[i]), limit) << "rising at " << i;
        EXPECT_LE(std::abs(s[s.size() - 1 - i]), limit) << "falling at " << i;
    }
    int peak = 0, sign_changes = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(int(s[i])));
        if ((s[i - 1] < 0) != (s[i] < 0)) ++sign_changes;
    }
    EXPECT_GE(peak, TONE_PEAK - 5);
    EXPECT_LE(peak, TONE_PEAK);
    EXPECT_NEAR(sign_changes, 2 * 450 / 5, 2) << "two sign changes per period, 90 periods in 200 ms";
}

TEST(ToneWave, PiecesJoinIntoTheWholeTone) {
    const std::vector<int16_t> whole = whole_tone(1000, 30);
    const ToneWave wave = tone_wave(1000, 30);
    std::vector<int16_t> pieces(whole.size() + 7, 99);
    for (size_t first = 0; first < pieces.size(); first += 500)
        tone_samples(wave, first, std::min<size_t>(500, pieces.size() - first), pieces.data() + first);
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), pieces.begin()));
    for (size_t i = whole.size(); i < pieces.size(); ++i) EXPECT_EQ(pieces[i], 0) << "silence after the end";
}

TEST(ToneWave, SilenceForFrequenciesTheRateCannotCarry) {
    for (uint32_t frequency : {0u, 24000u, 40000u}) {
        const std::vector<int16_t> s = whole_tone(frequency, 10);
        EXPECT_EQ(s.size(), 480u);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](int16_t v) { return v == 0; })) << frequency;
    }
    EXPECT_EQ(tone_wave(450, 0).total_frames, 0u);
}

// With or without a sound device, the call takes the tone's length.
TEST(LinuxTone, ReturnsAfterTheTonesLength) {
    sim::VirtualClock virtual_clock(0xFFFFFFF0u);
    install_clock(&virtual_clock);
    LinuxTone tone;
    tone.play(450, 30);
    install_clock(nullptr);
    EXPECT_GE(virtual_clock.elapsed_ms(), 30u);
}

}  // namespace
}  // namespace platform
