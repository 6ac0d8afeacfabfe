#include "platform/sim/sim_signal.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform::sim {
namespace {

constexpr int REST_LEVEL[3] = {1, 0, 1};   // nsi closed, nsa open, nsr closed
constexpr double PI = 3.14159265358979323846;
constexpr double FORGOTTEN_TAUS = 50;      // a step older than this many time constants is below any noise

// Mains hum: the fundamental and the harmonics a transformer's field and a
// rectifier's pulses bring, with phases that do not line up their peaks.
struct Harmonic {
    int order;
    double amplitude;
    double phase;
};
constexpr Harmonic HUM_HARMONICS[] = {{1, 1.0, 0.0}, {2, 0.2, 1.1}, {3, 0.5, 2.3}, {5, 0.3, 0.7}, {7, 0.15, 4.1}};

uint64_t mixed(uint64_t x) {   // splitmix64's finaliser
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A normal deviate for one frame of one channel: the same whatever order frames are made in.
double gaussian(uint64_t seed, int channel, int64_t frame) {
    const uint64_t a = mixed(seed ^ mixed(uint64_t(frame) * 2 + uint64_t(channel) * 0x5851F42D4C957F2Dull));
    const uint64_t b = mixed(a);
    const double u1 = (double(a >> 11) + 0.5) * 0x1.0p-53;
    const double u2 = double(b >> 11) * 0x1.0p-53;
    return std::sqrt(-2 * std::log(u1)) * std::cos(2 * PI * u2);
}

double hum(const InputModel& model, double seconds) {
    double sum = 0;
    for (const Harmonic& h : HUM_HARMONICS) sum += h.amplitude * std::sin(2 * PI * h.order * model.hum_hz * seconds + h.phase);
    return sum * model.hum_share * model.step;
}

}  // namespace

SimSignal::SimSignal(const SimDial& dial, uint32_t rate_hz, std::vector<SignalChannel> channels, double start_ms)
    : rate_hz_(rate_hz), start_ms_(start_ms), channels_(std::move(channels)), steps_(channels_.size()) {
    assert(rate_hz >= 44100 && rate_hz <= 192000 && (channels_.size() == 1 || channels_.size() == 2));
    for (size_t c = 0; c < channels_.size(); ++c) {
        const SignalChannel& channel = channels_[c];
        int level = REST_LEVEL[channel.contact];
        for (const DialEdge& edge : dial.edges(channel.contact)) {
            if (edge.level == level) continue;
            const double position = (double(edge.at_ms) - start_ms) * rate_hz / 1000.0;
            steps_[c].position.push_back(position);
            steps_[c].height.push_back(channel.model.polarity * channel.model.step * (edge.level - level));
            edges_.push_back(SignalEdge{int(c), edge.level, position});
            level = edge.level;
        }
    }
    std::stable_sort(edges_.begin(), edges_.end(),
                     [](const SignalEdge& a, const SignalEdge& b) { return a.position < b.position; });
}

int64_t SimSignal::frame_at(double script_ms) const {
    return int64_t(std::floor((script_ms - start_ms_) * rate_hz_ / 1000.0));
}

void SimSignal::render(int64_t first, size_t frames, float* samples) const {
    for (int c = 0; c < channels(); ++c) render_channel(c, first, frames, samples);
}

void SimSignal::render_int16(int64_t first, size_t frames, int16_t* samples) const {
    std::vector<float> floats(frames * size_t(channels()));
    render(first, frames, floats.data());
    for (size_t i = 0; i < floats.size(); ++i)
        samples[i] = int16_t(std::clamp<long>(std::lround(double(floats[i]) * 32768.0), -32768, 32767));
}

// The high-passed steps, averaged over each sample's period: y is the input's
// value at the start of the period; a step inside the period adds its part.
void SimSignal::render_channel(int channel, int64_t first, size_t frames, float* samples) const {
    const InputModel& model = channels_[size_t(channel)].model;
    const ChannelEdges& steps = steps_[size_t(channel)];
    const double tau = model.tau_ms * rate_hz_ / 1000.0;
    const double decay = std::exp(-1.0 / tau);
    const double noise_rms = std::isinf(model.snr_db) ? 0.0 : model.step / std::pow(10.0, model.snr_db / 20.0);

    size_t k = size_t(std::lower_bound(steps.position.begin(), steps.position.end(), double(first) - FORGOTTEN_TAUS * tau) -
                      steps.position.begin());
    double y = 0;
    for (; k < steps.position.size() && steps.position[k] <= double(first); ++k)
        y += steps.height[k] * std::exp(-(double(first) - steps.position[k]) / tau);
    for (size_t i = 0; i < frames; ++i) {
        const int64_t n = first + int64_t(i);
        double mean = y * tau * (1 - decay);
        y *= decay;
        for (; k < steps.position.size() && steps.position[k] <= double(n + 1); ++k) {
            const double inside = std::exp(-(double(n + 1) - steps.position[k]) / tau);
            mean += steps.height[k] * tau * (1 - inside);
            y += steps.height[k] * inside;
        }
        double value = mean;
        if (model.hum_hz > 0) value += hum(model, (double(n) + 0.5) / rate_hz_);
        if (noise_rms > 0) value += noise_rms * gaussian(model.seed, channel, n);
        samples[i * size_t(channels()) + size_t(channel)] = float(std::clamp(value, -1.0, 1.0));
    }
}

}  // namespace platform::sim
