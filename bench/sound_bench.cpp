// Figures of the sound input (no assertions): for each input model, the
// error of every edge the finder reports against the simulated signal's true
// edge (median, 99th percentile, largest, in µs), with the edges missed and
// the extra ones; then the CPU share of one core the finder takes at
// 48 kHz, alone and behind the ALSA capture reading through ALSA's plugins.
//
//     bench_sound [seeds, default 3]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/sound.h"
#include "platform/linux/alsa_capture.h"
#include "platform/sim/sim_signal.h"

using namespace platform::sim;

namespace {

struct Model {
    const char* name;
    uint32_t rate;
    double tau_ms;
    int polarity;
    double hum_hz;
    double snr_db;
    double step = 0.3;
    double hum_share = 0.3;
};

const Model MODELS[] = {
    {"44.1k tau 2 ms  hum 50 Hz  20 dB", 44100, 2, 1, 50, 20},     {"44.1k tau 10 ms hum 60 Hz  20 dB", 44100, 10, -1, 60, 20},
    {"44.1k tau 50 ms hum 50 Hz  20 dB", 44100, 50, 1, 50, 20},    {"48k   tau 2 ms  hum 60 Hz  20 dB", 48000, 2, -1, 60, 20},
    {"48k   tau 10 ms hum 50 Hz  30 dB", 48000, 10, 1, 50, 30},    {"48k   tau 50 ms no hum     40 dB", 48000, 50, -1, 0, 40},
    {"96k   tau 2 ms  hum 50 Hz  20 dB", 96000, 2, 1, 50, 20},     {"96k   tau 10 ms hum 60 Hz  30 dB", 96000, 10, -1, 60, 30},
    {"96k   tau 50 ms hum 50 Hz  40 dB", 96000, 50, 1, 50, 40},    {"48k   clipped (step 3 FS)  30 dB", 48000, 2, 1, 50, 30, 3.0, 0.1},
    {"44.1k clipped (step 1.6 FS) 24 dB", 44100, 10, -1, 60, 24, 1.6, 0.1},
};

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

SimDial all_digits() {
    SimDial dial;
    dial.pause(400);
    for (int d = 1; d <= 10; ++d) dial.digit(d % 10).pause(600);
    return dial;
}

std::vector<SoundEdge> find_edges(const std::vector<float>& samples, const EdgeFinderSetup& setup, double* cpu) {
    auto finder = std::make_unique<EdgeFinder>();
    start_edge_finder(finder.get(), setup);
    std::vector<SoundEdge> edges;
    const size_t block = setup.rate_hz / 200;   // 5 ms periods, as a card delivers them
    const int64_t frames = int64_t(samples.size()) / setup.channels;
    const double start = cpu_seconds();
    for (int64_t at = 0; at < frames; at += int64_t(block)) {
        const size_t count = std::min<size_t>(block, size_t(frames - at));
        feed_edge_finder(finder.get(), SoundBlock{samples.data() + at * setup.channels, SOUND_FLOAT, count, at});
        for (SoundEdge e; take_sound_edge(finder.get(), &e);) edges.push_back(e);
    }
    finish_edge_finder(finder.get());
    if (cpu) *cpu = cpu_seconds() - start;
    for (SoundEdge e; take_sound_edge(finder.get(), &e);) edges.push_back(e);
    return edges;
}

void error_table(int seeds) {
    std::printf("Edge error against the simulated input's truth (digits 1 to 0, %d seeds each; signal-to-noise:\n"
                "step against white noise RMS; hum: fundamental 0.3 of the step, with harmonics 2, 3, 5, 7)\n\n", seeds);
    std::printf("%-36s %6s %6s %6s %9s %9s %9s\n", "model", "true", "missed", "extra", "median µs", "p99 µs", "max µs");
    const SimDial dial = all_digits();
    for (const Model& m : MODELS) {
        std::vector<double> errors;
        int truth = 0, missed = 0, extra = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            const InputModel model{.step = m.step, .tau_ms = m.tau_ms, .polarity = m.polarity, .snr_db = m.snr_db,
                                   .hum_hz = m.hum_hz, .hum_share = m.hum_share, .seed = uint64_t(seed)};
            const SimSignal signal(dial, m.rate, {{DIAL_NSI, model}}, 0.1 * seed);
            std::vector<float> samples(size_t(signal.frame_at(dial.end_ms())));
            signal.render(0, samples.size(), samples.data());
            std::vector<SoundEdge> found = find_edges(samples, EdgeFinderSetup{m.rate, 1}, nullptr);
            std::vector<bool> used(found.size());
            for (const SignalEdge& t : signal.edges()) {
                ++truth;
                size_t best = found.size();
                double best_error = 1.0;   // ms
                for (size_t i = 0; i < found.size(); ++i) {
                    const double e = std::fabs(sound_edge_ms(found[i], m.rate) - t.position * 1000.0 / m.rate);
                    if (!used[i] && found[i].level == t.level && e < best_error) best = i, best_error = e;
                }
                if (best == found.size()) ++missed;
                else used[best] = true, errors.push_back(best_error * 1000.0);
            }
            extra += int(std::count(used.begin(), used.end(), false));
        }
        std::sort(errors.begin(), errors.end());
        auto at = [&](double q) { return errors.empty() ? 0.0 : errors[size_t(q * double(errors.size() - 1))]; };
        std::printf("%-36s %6d %6d %6d %9.1f %9.1f %9.1f\n", m.name, truth, missed, extra, at(0.5), at(0.99), at(1.0));
    }
}

// A minute of two channels at 48 kHz: the finder's CPU time per second of sound.
void cpu_share() {
    const SimDial dial = [] {
        SimDial d;
        d.pause(400);
        for (int i = 0; i < 60; ++i) d.digit(i % 10).pause(400);
        return d;
    }();
    const InputModel model{.tau_ms = 10, .snr_db = 30, .hum_hz = 50, .hum_share = 0.3};
    const SimSignal signal(dial, 48000, {{DIAL_NSI, model}, {DIAL_NSA, model}});
    const size_t frames = 48000 * 60;
    std::vector<float> samples(frames * 2);
    signal.render(0, frames, samples.data());
    double cpu = 0;
    const size_t found = find_edges(samples, EdgeFinderSetup{48000, 2}, &cpu).size();
    std::printf("\nCPU share of one core, 48 kHz stereo, 60 s of dialling (%zu edges):\n", found);
    std::printf("  edge finder alone:                     %.3f %%\n", cpu / 60.0 * 100.0);

    // The same sound read through the ALSA capture (the file plugin of the test configuration).
    char raw_name[] = "/tmp/wp-bench-XXXXXX";
    const int fd = mkstemp(raw_name);
    if (fd < 0) return;
    std::vector<int32_t> wide(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) wide[i] = int32_t(std::lround(double(samples[i]) * 2147483647.0));
    std::ofstream(raw_name, std::ios::binary).write(reinterpret_cast<const char*>(wide.data()), std::streamsize(wide.size() * 4));
    setenv("ALSA_CONFIG_PATH", WP_ALSA_TEST_CONF, 1);
    setenv("WP_CAPTURE_RAW", raw_name, 1);
    platform::AlsaCapture capture;
    if (capture.open("wp_stereo", 2) == platform::AUDIO_OPENED) {
        auto finder = std::make_unique<EdgeFinder>();
        start_edge_finder(finder.get(), EdgeFinderSetup{capture.rate_hz(), 2});
        std::vector<float> buffer(240 * 2);
        const double start = cpu_seconds();
        for (size_t done = 0; done < frames;) {
            const platform::AudioRead read = capture.read(buffer.data(), std::min<size_t>(240, frames - done));
            feed_edge_finder(finder.get(), SoundBlock{buffer.data(), SOUND_FLOAT, read.frames, read.first_frame});
            for (SoundEdge e; take_sound_edge(finder.get(), &e);) {
            }
            done += read.frames;
        }
        std::printf("  ALSA capture in 5 ms periods + finder: %.3f %%\n", (cpu_seconds() - start) / 60.0 * 100.0);
    }
    capture.close();
    ::close(fd);
    unlink(raw_name);
}

}  // namespace

int main(int argc, char** argv) {
    error_table(argc > 1 ? std::max(1, std::atoi(argv[1])) : 3);
    cpu_share();
    return 0;
}
