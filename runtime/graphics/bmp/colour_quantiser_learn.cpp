// NeuQuant (Dekker's self-organising map) over four channels, blue, green,
// red and alpha. The colour channels are learned in gamma space (1.8): the
// net starts as a grey ramp in that space, with alpha rising 16 per entry
// for the first 16 entries. After learning the values are brought back to
// linear space.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runtime/graphics/bmp/colour_quantiser.h"

namespace {
constexpr double GAMMA = 1.8;
constexpr int NET_BIAS_SHIFT = 4;             // channel values carry 4 fraction bits
constexpr int CYCLES = 100;                   // learning cycles
constexpr int INT_BIAS_SHIFT = 16;            // bias of the frequency and bias terms
constexpr int32_t INT_BIAS = 1 << INT_BIAS_SHIFT;
constexpr int GAMMA_SHIFT = 10;
constexpr int BETA_SHIFT = 10;
constexpr int32_t BETA = INT_BIAS >> BETA_SHIFT;
constexpr int32_t BETA_GAMMA = INT_BIAS << (GAMMA_SHIFT - BETA_SHIFT);
constexpr int RADIUS_BIAS_SHIFT = 6;
constexpr int32_t RADIUS_BIAS = 1 << RADIUS_BIAS_SHIFT;
constexpr int32_t RADIUS_DECREASE = 30;
constexpr int ALPHA_BIAS_SHIFT = 10;          // learning rate
constexpr int32_t INIT_ALPHA = 1 << ALPHA_BIAS_SHIFT;
constexpr int RAD_BIAS_SHIFT = 8;
constexpr int32_t RAD_BIAS = 1 << RAD_BIAS_SHIFT;
constexpr int32_t ALPHA_RAD_BIAS = 1 << (ALPHA_BIAS_SHIFT + RAD_BIAS_SHIFT);
// step_for takes the first of these primes that does not divide the pixel count. Stepping by a
// prime coprime to the count visits every pixel once before the walk repeats.
constexpr int32_t PRIMES[4] = {499, 491, 487, 503};
constexpr int32_t SAMPLE_PIXELS_PER_STEP = 262144;
constexpr int32_t MOST_SAMPLING_FACTOR = 10;

// freq and bias hold each neuron's INT_BIAS fixed-point terms; radpower holds the learning amount
// for each distance from the winner.
struct Net {
    int32_t size;
    int32_t neuron[256][4];  // blue, green, red, alpha, with NET_BIAS_SHIFT fraction bits
    int32_t bias[256];
    int32_t freq[256];
    int32_t radpower[32];
    uint8_t to_gamma[256];
};

int32_t gamma_value(int32_t linear) { return int32_t(std::lround(255.0 * std::pow(linear / 255.0, 1.0 / GAMMA))); }

// Entry i starts as the gamma value of linear grey i * 256 / size, so with 16 entries, entry 1 is
// gamma_value(16) = 55. Every neuron starts with an equal share of INT_BIAS as frequency and with
// no bias.
void init_net(Net& net, int32_t size) {
    net.size = size;
    for (int32_t v = 0; v < 256; ++v) net.to_gamma[v] = uint8_t(gamma_value(v));
    for (int32_t i = 0; i < size; ++i) {
        int32_t grey = gamma_value(i * 256 / size) << NET_BIAS_SHIFT;
        net.neuron[i][0] = net.neuron[i][1] = net.neuron[i][2] = grey;
        net.neuron[i][3] = (i < 16 ? 16 * i : 255) << NET_BIAS_SHIFT;
        net.freq[i] = INT_BIAS / size;
        net.bias[i] = 0;
    }
}

// The neuron nearest the sample (and, with the bias, the one to move).
int32_t contest(Net& net, const int32_t* sample) {
    // Distance is the sum of absolute channel differences. Every neuron's frequency decays by
    // 1/1024 and its bias grows by 1024 times that loss. The plain nearest neuron then gains 64 of
    // frequency and loses 65536 of bias. Neurons that seldom win build up bias and so win the
    // biased contest, whose winner is the neuron that gets moved.
    int32_t best = INT32_MAX, best_biased = INT32_MAX, best_pos = 0, best_biased_pos = 0;
    for (int32_t i = 0; i < net.size; ++i) {
        int32_t distance = 0;
        for (int c = 0; c < 4; ++c) distance += std::abs(net.neuron[i][c] - sample[c]);
        if (distance < best) best = distance, best_pos = i;
        int32_t biased = distance - (net.bias[i] >> (INT_BIAS_SHIFT - NET_BIAS_SHIFT));
        if (biased < best_biased) best_biased = biased, best_biased_pos = i;
        int32_t beta_freq = net.freq[i] >> BETA_SHIFT;
        net.freq[i] -= beta_freq;
        net.bias[i] += beta_freq << GAMMA_SHIFT;
    }
    net.freq[best_pos] += BETA;
    net.bias[best_pos] -= BETA_GAMMA;
    return best_biased_pos;
}

// Moves each channel by amount / scale of its distance to the sample, with the product taken in 64
// bits; an amount equal to scale puts the neuron on the sample.
void move_towards(int32_t* neuron, const int32_t* sample, int32_t amount, int32_t scale) {
    for (int c = 0; c < 4; ++c) neuron[c] -= int32_t(int64_t(amount) * (neuron[c] - sample[c]) / scale);
}

// Moves neighbours at distances 1 to rad - 1 on both sides, nearer ones by more; lo and hi are
// exclusive and clamped to the net. With rad 3 at neuron 0, only neurons 1 and 2 move, by
// radpower[1] and radpower[2].
void move_neighbours(Net& net, int32_t rad, int32_t i, const int32_t* sample) {
    int32_t lo = i - rad < -1 ? -1 : i - rad;
    int32_t hi = i + rad > net.size ? net.size : i + rad;
    int32_t j = i + 1, k = i - 1, m = 1;
    while (j < hi || k > lo) {
        int32_t a = net.radpower[m++];
        if (j < hi) move_towards(net.neuron[j++], sample, a, ALPHA_RAD_BIAS);
        if (k > lo) move_towards(net.neuron[k--], sample, a, ALPHA_RAD_BIAS);
    }
}

void set_radpower(Net& net, int32_t rad, int32_t alpha) {
    for (int32_t i = 0; i < rad; ++i) net.radpower[i] = alpha * (((rad * rad - i * i) * RAD_BIAS) / (rad * rad));
}

int32_t step_for(int32_t count) {
    for (int32_t prime : PRIMES)
        if (count % prime != 0) return prime;
    return PRIMES[3];
}

void learn(Net& net, const uint8_t* pixels, int32_t count) {
    // For 1,000,000 pixels, sampling is 4: 250000 samples are learned, rate and radius shrink
    // every 2500 samples, and alpha_decrease is 31.
    int32_t sampling = count / SAMPLE_PIXELS_PER_STEP + 1;
    if (sampling > MOST_SAMPLING_FACTOR) sampling = MOST_SAMPLING_FACTOR;
    const int32_t alpha_decrease = 30 + (sampling - 1) / 3;
    const int32_t samples = count / sampling;
    const int32_t delta = samples / CYCLES > 0 ? samples / CYCLES : 1;
    const int32_t init_radius = (net.size >> 3) * RADIUS_BIAS;
    int32_t alpha = INIT_ALPHA, radius = init_radius;
    int32_t rad = radius >> RADIUS_BIAS_SHIFT;
    if (rad <= 1) rad = 0;
    set_radpower(net, rad, alpha);
    const int32_t step = step_for(count);
    int64_t position = 0;
    for (int32_t i = 1; i <= samples; ++i) {
        const uint8_t* p = pixels + position * 4;
        const int32_t sample[4] = {net.to_gamma[p[0]] << NET_BIAS_SHIFT, net.to_gamma[p[1]] << NET_BIAS_SHIFT,
                                   net.to_gamma[p[2]] << NET_BIAS_SHIFT, p[3] << NET_BIAS_SHIFT};
        int32_t winner = contest(net, sample);
        move_towards(net.neuron[winner], sample, alpha, INIT_ALPHA);
        if (rad) move_neighbours(net, rad, winner, sample);
        position = (position + step) % count;  // wraps inside the picture, however small
        if (i % delta == 0) {
            alpha -= alpha / alpha_decrease;
            radius -= radius / RADIUS_DECREASE;
            rad = radius >> RADIUS_BIAS_SHIFT;
            if (rad <= 1) rad = 0;
            set_radpower(net, rad, alpha);
        }
    }
}

// Drops the four fraction bits with rounding, clamps, and undoes the gamma with floor(256 * (g /
// 255)^1.8). So g 128 gives 74, and g 255 gives 256, which is clamped to 255.
uint8_t to_linear(int32_t value) {
    int32_t g = (value + (1 << (NET_BIAS_SHIFT - 1))) >> NET_BIAS_SHIFT;
    g = g < 0 ? 0 : g > 255 ? 255 : g;
    double linear = std::floor(256.0 * std::pow(g / 255.0, GAMMA));
    return uint8_t(linear > 255 ? 255 : linear);
}

// Alpha was learned without gamma. 256 * a / 255 maps 255 to 256, clamped to 255, and maps 128 to
// 128.
uint8_t alpha_back(int32_t value) {
    int32_t a = (value + (1 << (NET_BIAS_SHIFT - 1))) >> NET_BIAS_SHIFT;
    a = a < 0 ? 0 : a > 255 ? 255 : a;
    int32_t scaled = 256 * a / 255;
    return uint8_t(scaled > 255 ? 255 : scaled);
}
}  // namespace

// Fills the first colours entries of the palette, unsorted; with no pixels, the starting ramp is
// converted unchanged. Returns false, leaving the palette as it was, only when the net cannot be
// allocated.
bool learn_palette(ColourQuantiser* quantiser, const uint8_t* pixels, int32_t count) {
    auto* net = static_cast<Net*>(std::calloc(1, sizeof(Net)));
    if (!net) return false;
    init_net(*net, quantiser->colours);
    if (count > 0) learn(*net, pixels, count);
    for (int32_t i = 0; i < net->size; ++i) {
        for (int c = 0; c < 3; ++c) quantiser->palette[i][c] = to_linear(net->neuron[i][c]);
        quantiser->palette[i][3] = alpha_back(net->neuron[i][3]);
    }
    std::free(net);
    return true;
}
