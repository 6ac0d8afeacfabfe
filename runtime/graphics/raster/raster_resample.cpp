// Resampling: separable, one pass per axis (horizontal first), with the
// Mitchell-Netravali cubic (B = C = 1/3, support 2), widened by 1/s when
// shrinking by s. All channels are filtered alike; transparent pixels of a
// 32-bit source count as transparent white, so that they do not darken the
// edges of what is visible. The source is only read.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runtime/graphics/raster/raster_internal.h"

namespace {
struct ResampleFilter {
    double (*kernel)(double t);
    double support;
};

double mitchell(double t) {
    constexpr double B = 1.0 / 3.0, C = 1.0 / 3.0;
    t = std::fabs(t);
    if (t < 1) return ((12 - 9 * B - 6 * C) * t * t * t + (-18 + 12 * B + 6 * C) * t * t + (6 - 2 * B)) / 6;
    if (t < 2) return ((-B - 6 * C) * t * t * t + (6 * B + 30 * C) * t * t + (-12 * B - 48 * C) * t + (8 * B + 24 * C)) / 6;
    return 0;
}
double triangle(double t) {
    t = std::fabs(t);
    return t < 1 ? 1 - t : 0;
}
constexpr ResampleFilter CUBIC{mitchell, 2.0};
[[maybe_unused]] constexpr ResampleFilter TRIANGLE{triangle, 1.0};

// Weights of the source samples first..first+count-1 for one output position.
struct Taps {
    int32_t first;
    int32_t count;
    float* weights;
};

// Taps of every output position; one block holds the table and all weights.
Taps* make_taps(int32_t in, int32_t out, const ResampleFilter& filter) {
    const double scale = double(out) / in;
    const double stretch = scale < 1 ? 1 / scale : 1;
    const double support = filter.support * stretch;
    const int32_t most = int32_t(std::ceil(2 * support)) + 3;  // floor(c - s) .. ceil(c + s)
    auto* taps = static_cast<Taps*>(std::malloc(sizeof(Taps) * size_t(out) + sizeof(float) * size_t(out) * size_t(most)));
    if (!taps) return nullptr;
    auto* weights = reinterpret_cast<float*>(taps + out);
    for (int32_t i = 0; i < out; ++i) {
        const double centre = (i + 0.5) / scale - 0.5;
        const int32_t lo = std::max<int32_t>(0, int32_t(std::floor(centre - support)));
        const int32_t hi = std::min<int32_t>(in - 1, int32_t(std::ceil(centre + support)));
        Taps& t = taps[i];
        t = Taps{lo, 0, weights + size_t(i) * size_t(most)};
        double sum = 0;
        for (int32_t j = lo; j <= hi && t.count < most; ++j) {
            double w = filter.kernel((j - centre) / stretch) / stretch;
            t.weights[t.count++] = float(w);
            sum += w;
        }
        if (sum > 0 && sum != 1)
            for (int32_t k = 0; k < t.count; ++k) t.weights[k] = float(t.weights[k] / sum);
    }
    return taps;
}

uint8_t clamp_byte(float value) {
    return value <= 0 ? 0 : value >= 255 ? 255 : uint8_t(value + 0.5f);
}

struct Planes {
    int32_t channels;  // 3 or 4
    const PixelBuffer* source;
    PixelBuffer* target;
};

// Pass 1: every source row filtered to the target's width, into floats.
void horizontal(const Planes& p, const Taps* taps, float* rows) {
    const int32_t c = p.channels, w = p.target->width;
    for (int32_t y = 0; y < p.source->height; ++y) {
        const uint8_t* src = p.source->pixels + size_t(y) * size_t(p.source->row_stride);
        float* out = rows + size_t(y) * size_t(w) * size_t(c);
        for (int32_t x = 0; x < w; ++x, out += c) {
            const Taps& t = taps[x];
            float acc[4] = {0, 0, 0, 0};
            for (int32_t k = 0; k < t.count; ++k) {
                const uint8_t* s = src + size_t(t.first + k) * size_t(c);
                const bool clear = c == 4 && s[3] == 0;  // transparent: white
                for (int32_t ch = 0; ch < c; ++ch) acc[ch] += t.weights[k] * (clear && ch < 3 ? 255.0f : s[ch]);
            }
            std::memcpy(out, acc, sizeof(float) * size_t(c));
        }
    }
}

// Pass 2: the columns filtered to the target's height. Rows stay in memory
// order (bottom-up); the filter is symmetric, so the order does not matter.
void vertical(const Planes& p, const Taps* taps, const float* rows) {
    const int32_t c = p.channels, w = p.target->width;
    for (int32_t y = 0; y < p.target->height; ++y) {
        const Taps& t = taps[y];
        uint8_t* out = p.target->pixels + size_t(y) * size_t(p.target->row_stride);
        for (int32_t x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int32_t k = 0; k < t.count; ++k) {
                const float* s = rows + (size_t(t.first + k) * size_t(w) + size_t(x)) * size_t(c);
                for (int32_t ch = 0; ch < c; ++ch) acc[ch] += t.weights[k] * s[ch];
            }
            for (int32_t ch = 0; ch < c; ++ch) out[size_t(x) * size_t(c) + size_t(ch)] = clamp_byte(acc[ch]);
        }
    }
}

ImageHandle resample(const PixelBuffer* source, int32_t width, int32_t height) {
    ImageHandle copy = create_bitmap(width, height, source->depth);
    if (!copy) return 0;
    Planes planes{source->depth / 8, source, image_pixels(copy)};
    Taps* across = make_taps(source->width, width, CUBIC);
    Taps* down = make_taps(source->height, height, CUBIC);
    auto* rows = static_cast<float*>(
        std::malloc(sizeof(float) * size_t(width) * size_t(source->height) * size_t(planes.channels)));
    if (across && down && rows) {
        horizontal(planes, across, rows);
        vertical(planes, down, rows);
    } else {
        destroy_bitmap(copy);
        copy = 0;
    }
    std::free(rows);
    std::free(across);
    std::free(down);
    return copy;
}

bool usable(const PixelBuffer* source, int32_t width, int32_t height) {
    return source && source->pixels && (source->depth == 24 || source->depth == 32) && width > 0 && height > 0;
}
}  // namespace

ImageHandle resample_pixels(const PixelBuffer* source, int32_t width, int32_t height) {
    if (!usable(source, width, height) || source->depth != 32) return 0;
    return resample(source, width, height);
}

ImageHandle scaled_copy(const PixelBuffer* source, int32_t width, int32_t height) {
    if (!usable(source, width, height)) return 0;
    if (width != source->width || height != source->height) return resample(source, width, height);
    ImageHandle copy = create_bitmap(width, height, source->depth);
    if (PixelBuffer* target = image_pixels(copy))
        std::memcpy(target->pixels, source->pixels, size_t(source->row_stride) * size_t(source->height));
    return copy;
}
