// Runs the edge finder over a simulated signal and compares what it found
// with the edges the signal was made from.
#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/sound.h"
#include "platform/sim/sim_signal.h"

namespace sound_test {

using platform::sim::SignalEdge;
using platform::sim::SimSignal;

struct FinderRun {
    std::vector<SoundEdge> edges;
    std::vector<SoundInputState> states;   // of channel 0, after each block
    std::unique_ptr<EdgeFinder> finder = std::make_unique<EdgeFinder>();
};

inline std::vector<float> samples_of(const SimSignal& signal, int64_t frames) {
    std::vector<float> samples(size_t(frames) * size_t(signal.channels()));
    signal.render(0, size_t(frames), samples.data());
    return samples;
}

// Feeds the samples in blocks of the given sizes, taken in turn; ends the input after the last.
inline FinderRun run_finder(const std::vector<float>& samples, const EdgeFinderSetup& setup, std::vector<size_t> blocks,
                            bool finish = true) {
    FinderRun run;
    start_edge_finder(run.finder.get(), setup);
    const int64_t frames = int64_t(samples.size()) / setup.channels;
    size_t turn = 0;
    for (int64_t at = 0; at < frames;) {
        const size_t count = std::min<size_t>(blocks[turn++ % blocks.size()], size_t(frames - at));
        feed_edge_finder(run.finder.get(), SoundBlock{samples.data() + at * setup.channels, SOUND_FLOAT, count, at});
        for (SoundEdge edge; take_sound_edge(run.finder.get(), &edge);) run.edges.push_back(edge);
        run.states.push_back(sound_channel_status(run.finder.get(), 0).state);
        at += int64_t(count);
    }
    if (finish) finish_edge_finder(run.finder.get());
    for (SoundEdge edge; take_sound_edge(run.finder.get(), &edge);) run.edges.push_back(edge);
    return run;
}

struct Comparison {
    int matched = 0;
    std::vector<std::string> faults;   // true edges not found, found edges that are none
    double worst_ms = 0;
};

// Pairs each true edge with a found edge of the same channel and level within limit_ms.
inline Comparison compare(const std::vector<SignalEdge>& truth, const std::vector<SoundEdge>& found, uint32_t rate_hz,
                          double limit_ms) {
    Comparison result;
    std::vector<bool> used(found.size());
    for (const SignalEdge& t : truth) {
        const double true_ms = t.position * 1000.0 / rate_hz;
        int best = -1;
        double best_error = limit_ms;
        for (size_t i = 0; i < found.size(); ++i) {
            const double error = std::fabs(sound_edge_ms(found[i], rate_hz) - true_ms);
            if (!used[i] && found[i].channel == t.channel && found[i].level == t.level && error <= best_error) {
                best = int(i);
                best_error = error;
            }
        }
        if (best < 0) {
            result.faults.push_back("missed: channel " + std::to_string(t.channel) + " level " + std::to_string(t.level) +
                                    " at " + std::to_string(true_ms) + " ms");
            continue;
        }
        used[size_t(best)] = true;
        ++result.matched;
        result.worst_ms = std::max(result.worst_ms, best_error);
    }
    for (size_t i = 0; i < found.size(); ++i)
        if (!used[i])
            result.faults.push_back("extra: channel " + std::to_string(found[i].channel) + " level " +
                                    std::to_string(found[i].level) + " at " +
                                    std::to_string(sound_edge_ms(found[i], rate_hz)) + " ms");
    return result;
}

}  // namespace sound_test
