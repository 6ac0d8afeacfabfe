// The edge finder on the input models a sound card gives: high-pass time
// constants of 2, 10 and 50 ms, both polarities, 44.1, 48 and 96 kHz, hum
// of 50 and 60 Hz with harmonics, clipping, 20 to 40 dB signal-to-noise
// (step against the white noise's RMS), mono and stereo. Every true edge is
// found within 0.1 ms, with its level, and nothing else is.
#include <gtest/gtest.h>

#include "tests/sound/finder_run.h"

namespace sound_test {
namespace {

using platform::sim::DIAL_NSA;
using platform::sim::DIAL_NSI;
using platform::sim::DIAL_NSR;
using platform::sim::DialContact;
using platform::sim::InputModel;
using platform::sim::SignalChannel;
using platform::sim::SimDial;

constexpr double LIMIT_MS = 0.1;

struct ModelCase {
    const char* name;
    uint32_t rate_hz;
    double tau_ms;
    int polarity;
    double hum_hz;
    double snr_db;
    double step = 0.3;              // above 1, the spikes clip
    double hum_share = 0.3;         // the hum's fundamental against the step
    int channels = 1;
    DialContact second = DIAL_NSA;  // the second channel's contact
};

const ModelCase MODELS[] = {
    {"r44_tau2_up_hum50_snr20", 44100, 2, 1, 50, 20},
    {"r44_tau10_down_hum60_snr30", 44100, 10, -1, 60, 30},
    {"r44_tau50_up_nohum_snr40", 44100, 50, 1, 0, 40},
    {"r48_tau2_down_hum50_snr20", 48000, 2, -1, 50, 20},
    {"r48_tau10_up_hum60_snr20", 48000, 10, 1, 60, 20},
    {"r48_tau50_down_hum50_snr20", 48000, 50, -1, 50, 20},
    {"r96_tau2_up_hum60_snr30", 96000, 2, 1, 60, 30},
    {"r96_tau10_down_hum50_snr20", 96000, 10, -1, 50, 20},
    {"r96_tau50_up_hum60_snr40", 96000, 50, 1, 60, 40},
    // Clipped: steps of three and of 1.6 times full scale; noise and hum against the step as given.
    {"clipped_r48_tau2_up_snr30", 48000, 2, 1, 50, 30, 3.0, 0.1},
    {"clipped_r44_tau10_down_snr24", 44100, 10, -1, 60, 24, 1.6, 0.1},
    {"stereo_nsa_r48_tau10_snr20", 48000, 10, 1, 50, 20, 0.3, 0.3, 2, DIAL_NSA},
    {"stereo_nsr_r44_tau50_snr20", 44100, 50, -1, 60, 20, 0.3, 0.3, 2, DIAL_NSR},
    {"stereo_nsa_r96_tau2_snr30", 96000, 2, -1, 0, 30, 0.3, 0, 2, DIAL_NSA},
};

// The frames from each digit's first edge on a channel to its last, with 100 ms after it.
std::vector<std::pair<int64_t, int64_t>> digit_spans(const SimSignal& signal, int channel) {
    std::vector<std::pair<int64_t, int64_t>> spans;
    const int64_t quiet = signal.rate_hz() / 4, after = signal.rate_hz() / 10;
    for (const SignalEdge& e : signal.edges()) {
        if (e.channel != channel) continue;
        const int64_t frame = int64_t(e.position);
        if (spans.empty() || frame - spans.back().second > quiet) spans.push_back({frame, frame + after});
        else spans.back().second = frame + after;
    }
    return spans;
}

void PrintTo(const ModelCase& m, std::ostream* out) { *out << m.name; }

class InputModels : public ::testing::TestWithParam<ModelCase> {};

TEST_P(InputModels, EveryEdgeWithinATenthOfAMillisecondAndNoOther) {
    const ModelCase& m = GetParam();
    SimDial dial;
    dial.pause(400).digit(3).pause(700).digit(0).pause(600).digit(5).pause(500);
    const InputModel model{.step = m.step, .tau_ms = m.tau_ms, .polarity = m.polarity, .snr_db = m.snr_db,
                           .hum_hz = m.hum_hz, .hum_share = m.hum_share, .seed = m.rate_hz + uint64_t(m.tau_ms)};
    std::vector<SignalChannel> channels{{DIAL_NSI, model}};
    if (m.channels == 2) {
        InputModel other = model;   // wired on its own: the other way round, its own noise
        other.polarity = -model.polarity;
        other.seed += 99;
        channels.push_back({m.second, other});
    }
    // Frame 0 at a fraction of a millisecond, so the edges fall inside sample periods.
    const SimSignal signal(dial, m.rate_hz, channels, 0.37);
    const int64_t frames = signal.frame_at(dial.end_ms());
    const EdgeFinderSetup setup{m.rate_hz, m.channels, {SOUND_NSI, m.second == DIAL_NSA ? SOUND_NSA : SOUND_NSR}};
    const FinderRun run = run_finder(samples_of(signal, frames), setup, {480});

    const Comparison result = compare(signal.edges(), run.edges, m.rate_hz, LIMIT_MS);
    EXPECT_EQ(result.matched, int(signal.edges().size()));
    EXPECT_TRUE(result.faults.empty()) << ::testing::PrintToString(result.faults);
    for (int c = 0; c < m.channels; ++c) {
        EXPECT_EQ(sound_channel_status(run.finder.get(), c).state, SOUND_READY) << "channel " << c;
        for (const auto& [first, last] : digit_spans(signal, c))
            EXPECT_FALSE(sound_doubt_between(run.finder.get(), c, first, last)) << "channel " << c << " at " << first;
    }
    RecordProperty("worst_ms", std::to_string(result.worst_ms));
}

INSTANTIATE_TEST_SUITE_P(Sound, InputModels, ::testing::ValuesIn(MODELS),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sound_test
