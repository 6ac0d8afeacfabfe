#include "platform/sim/sim_signal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace platform::sim {
namespace {

std::vector<float> render(const SimSignal& signal, int64_t first, size_t frames) {
    std::vector<float> samples(frames * size_t(signal.channels()));
    signal.render(first, frames, samples.data());
    return samples;
}

TEST(SimSignal, AStepBecomesASpikeThatDecaysWithTheTimeConstant) {
    SimDial dial;
    dial.pause(100).digit(1).pause(200);
    // 48 kHz, tau 10 ms = 480 frames; the first opening at 300 ms lies exactly on frame 14400.
    const SimSignal up(dial, 48000, {{DIAL_NSI, InputModel{.step = 0.5, .tau_ms = 10, .snr_db = SIGNAL_NO_NOISE}}});
    const SimSignal down(dial, 48000, {{DIAL_NSI, InputModel{.step = 0.5, .tau_ms = 10, .polarity = -1, .snr_db = SIGNAL_NO_NOISE}}});
    ASSERT_EQ(up.edges().size(), 2u);
    EXPECT_EQ(up.edges()[0].position, 14400.0);
    EXPECT_EQ(up.edges()[0].level, 0);
    const std::vector<float> s = render(up, 14390, 500), d = render(down, 14390, 500);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s[size_t(i)], 0.0f) << "at rest before the edge";
    // Opening a contact whose closing steps up steps down; the mean over frame n of 0.5 e^(-t/480).
    const double tau = 480, first = -0.5 * tau * (1 - std::exp(-1 / tau));
    EXPECT_NEAR(s[10], first, 1e-6);
    EXPECT_NEAR(s[10 + 480], first * std::exp(-1.0), 1e-6) << "one time constant later";
    for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(d[i], -s[i]) << "the other polarity mirrors it";
}

TEST(SimSignal, AnEdgeInsideAFrameGivesThatFrameItsShare) {
    SimDial dial;
    dial.pause(100).digit(1).pause(200);
    // Frame 0 at 0.25 ms: the opening at 300 ms lies at frame 14388, a quarter into it.
    const SimSignal signal(dial, 48000, {{DIAL_NSI, InputModel{.step = 0.5, .tau_ms = 50, .snr_db = SIGNAL_NO_NOISE}}}, 0.25);
    EXPECT_DOUBLE_EQ(signal.edges()[0].position, 14388.0);
    const SimSignal later(dial, 48000, {{DIAL_NSI, InputModel{.step = 0.5, .tau_ms = 50, .snr_db = SIGNAL_NO_NOISE}}}, 0.005);
    EXPECT_NEAR(later.edges()[0].position, 14399.76, 1e-9);
    const std::vector<float> s = render(later, 14398, 3);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_NEAR(s[1], -0.5 * 0.24, 1e-3) << "the step fills the last 0.24 of frame 14399";
    EXPECT_NEAR(s[2], -0.5, 1e-2);
}

TEST(SimSignal, NoiseHasTheStatedRatioToTheStepAndHumRepeatsWithTheMains) {
    SimDial dial;   // never dialled
    dial.pause(2000);
    const SimSignal noisy(dial, 44100, {{DIAL_NSI, InputModel{.step = 0.3, .snr_db = 20}}});
    const std::vector<float> n = render(noisy, 0, 44100);
    const double rms = std::sqrt(std::inner_product(n.begin(), n.end(), n.begin(), 0.0) / double(n.size()));
    EXPECT_NEAR(rms, 0.03, 0.03 * 0.02) << "20 dB under the step";
    for (double hz : {50.0, 60.0}) {
        const SimSignal hum(dial, 48000,
                            {{DIAL_NSI, InputModel{.step = 0.3, .snr_db = SIGNAL_NO_NOISE, .hum_hz = hz, .hum_share = 0.5}}});
        const size_t period = size_t(48000 / hz);
        const std::vector<float> h = render(hum, 1000, 3 * period);
        double peak = 0, even = 0;
        for (size_t i = 0; i < period; ++i) {
            EXPECT_NEAR(h[i], h[i + period], 1e-4) << hz << " Hz at " << i;
            peak = std::max(peak, std::fabs(double(h[i])));
            even = std::max(even, std::fabs(double(h[i]) + h[i + period / 2]));
        }
        EXPECT_GT(peak, 0.15) << "the fundamental alone reaches half the step";
        EXPECT_GT(even, 0.02) << "a sine would mirror itself half a period on; the second harmonic does not";
    }
}

TEST(SimSignal, ClipsAtFullScaleLikeAConverter) {
    SimDial dial;
    dial.pause(100).digit(2).pause(200);
    const SimSignal loud(dial, 48000, {{DIAL_NSI, InputModel{.step = 3.0, .tau_ms = 20, .snr_db = 30}}});
    const std::vector<float> s = render(loud, 0, size_t(loud.frame_at(dial.end_ms())));
    EXPECT_EQ(*std::max_element(s.begin(), s.end()), 1.0f);
    EXPECT_EQ(*std::min_element(s.begin(), s.end()), -1.0f);
    std::vector<int16_t> words(s.size());
    loud.render_int16(0, s.size(), words.data());
    EXPECT_EQ(*std::max_element(words.begin(), words.end()), 32767);
    EXPECT_EQ(*std::min_element(words.begin(), words.end()), -32768);
}

TEST(SimSignal, TheSameSamplesInAnyPiecesAndOrder) {
    SimDial dial;
    dial.pause(100).digit(3).pause(100);
    const InputModel model{.tau_ms = 2, .snr_db = 20, .hum_hz = 50, .hum_share = 0.3, .seed = 5};
    const SimSignal signal(dial, 96000, {{DIAL_NSI, model}, {DIAL_NSR, model}}, 0.3);
    const size_t frames = size_t(signal.frame_at(dial.end_ms()));
    const std::vector<float> whole = render(signal, 0, frames);
    std::vector<float> pieces(whole.size());
    for (size_t first : {size_t(50000), size_t(0), size_t(20000), size_t(37)}) {
        const size_t end = first == 0 ? 37 : first == 37 ? 20000 : first == 20000 ? 50000 : frames;
        signal.render(int64_t(first), end - first, pieces.data() + first * 2);
    }
    EXPECT_EQ(pieces, whole);
    const SimSignal other_seed(dial, 96000, {{DIAL_NSI, InputModel{.tau_ms = 2, .snr_db = 20, .seed = 6}}}, 0.3);
    EXPECT_NE(render(other_seed, 0, 100)[0], whole[0]);
}

TEST(SimSignal, TheEdgesOfTheChosenContactsInTimeOrder) {
    SimDial dial;
    dial.pause(300).digit(2).pause(300);
    const SimSignal signal(dial, 44100, {{DIAL_NSI, {}}, {DIAL_NSR, {}}});
    ASSERT_EQ(signal.edges().size(), 6u);
    EXPECT_EQ(signal.edges()[0].channel, 1) << "nsr opens at the wind-up";
    EXPECT_EQ(signal.edges()[0].level, 0);
    EXPECT_DOUBLE_EQ(signal.edges()[1].position, 500 * 44.1) << "the first opening";
    EXPECT_EQ(signal.edges()[5].channel, 1);
    EXPECT_EQ(signal.edges()[5].level, 1);
    for (size_t i = 1; i < signal.edges().size(); ++i) EXPECT_LE(signal.edges()[i - 1].position, signal.edges()[i].position);
}

}  // namespace
}  // namespace platform::sim
