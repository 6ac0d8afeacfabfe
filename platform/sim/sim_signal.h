// Simulated sound input: the samples a sound card delivers when a dial's
// contacts are wired to its input, made from a SimDial's edges and a model
// of the input, so that the same dial script drives the serial and the
// sound path.
//
//     SimDial dial;
//     dial.pause(300).digit(3);
//     SimSignal signal(dial, 48000, {{DIAL_NSI, {.tau_ms = 10, .snr_db = 20, .hum_hz = 50, .hum_share = 0.3}}});
//     std::vector<float> samples(48000);
//     signal.render(0, samples.size(), samples.data());
//
// The input: a contact switches a voltage; the input's coupling capacitor
// makes each step a spike that decays with the time constant tau_ms (a
// first-order high-pass). The converter averages the input over each
// sample's period, so an edge inside a sample's period gives that sample a
// part of the step. White noise, mains hum with its harmonics and the
// converter's limits (clipping at full scale, 1.0) are added.
//
// Signal-to-noise ratio: the height of a contact's step at the input against
// the RMS of the white noise, snr_db = 20 log10(step / noise_rms); hum is not
// counted as noise.
//
// Sample n covers the time from n to n + 1 sample periods after frame 0; an
// edge's true position is its time in sample periods after frame 0.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/sim/sim_dial.h"

namespace platform::sim {

constexpr double SIGNAL_NO_NOISE = std::numeric_limits<double>::infinity();

struct InputModel {
    double step = 0.5;          // height of a contact's step, in full scale
    double tau_ms = 10;         // time constant of the input's high-pass
    int polarity = 1;           // +1: closing the contact steps the input up; -1: down
    double snr_db = 40;         // step against white noise RMS; SIGNAL_NO_NOISE for none
    double hum_hz = 0;          // mains hum, 50 or 60; 0 for none
    double hum_share = 0;       // amplitude of the hum's fundamental against the step
    uint64_t seed = 1;          // the noise; the same seed gives the same samples
};

// One channel of the input: which contact feeds it, through which input.
struct SignalChannel {
    DialContact contact;
    InputModel model;
};

// An edge as it lies in the signal.
struct SignalEdge {
    int channel;
    int level;          // contact level after the edge: 1 closed
    double position;    // in sample periods after frame 0
};

class SimSignal {
public:
    // rate_hz: 44100 to 192000; one or two channels; frame 0 lies at script time start_ms of the dial.
    SimSignal(const SimDial& dial, uint32_t rate_hz, std::vector<SignalChannel> channels, double start_ms = 0);

    uint32_t rate_hz() const { return rate_hz_; }
    int channels() const { return int(channels_.size()); }
    // Interleaved samples of the frames from first on, in full scale (within ±1); any frames, in any order.
    void render(int64_t first, size_t frames, float* samples) const;
    // The same as 16-bit integers, as a converter of that width delivers them.
    void render_int16(int64_t first, size_t frames, int16_t* samples) const;
    // Every edge of the channels' contacts, in time order.
    const std::vector<SignalEdge>& edges() const { return edges_; }
    // The frame at a script time of the dial (rounded down).
    int64_t frame_at(double script_ms) const;

private:
    struct ChannelEdges {
        std::vector<double> position;   // sample periods after frame 0
        std::vector<double> height;     // the step at the input, in full scale
    };
    void render_channel(int channel, int64_t first, size_t frames, float* samples) const;

    uint32_t rate_hz_;
    double start_ms_;
    std::vector<SignalChannel> channels_;
    std::vector<ChannelEdges> steps_;
    std::vector<SignalEdge> edges_;
};

}  // namespace platform::sim
