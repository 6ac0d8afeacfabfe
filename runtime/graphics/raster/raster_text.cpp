// Text compositing: a coverage mask (24-bit, top-down, byte b = coverage of
// channel b) mixed into the image. Opaque text mixes the applied colour
// over the background colour, transparent text over the pixels there.
#include <algorithm>

#include "runtime/graphics/raster/raster_internal.h"

namespace {
struct TextContext {
    RasterState* state;
    bool opaque;
    uint8_t front[4];  // blue, green, red, alpha of the applied colour (raw)
    uint8_t back[4];   // the same for the background colour
};

using TextPixel = void (*)(const TextContext& c, uint8_t* d, const uint8_t* k, int32_t x, int32_t y);

void colour_bytes(uint32_t colour, uint8_t* out) {
    out[0] = blue_of(colour);
    out[1] = green_of(colour);
    out[2] = red_of(colour);
    out[3] = alpha_of(colour);
}

int32_t mean(const uint8_t* k) { return (k[0] + k[1] + k[2]) / 3; }

// What lies under the text: the background colour when opaque, else the pixel.
const uint8_t* base_of(const TextContext& c, const uint8_t* d) { return c.opaque ? c.back : d; }
int32_t base_alpha(const TextContext& c, const uint8_t* d) {
    if (c.opaque) return c.back[3];
    return c.state->bytes_per_pixel == 4 ? d[3] : 255;
}

void mix_colour(const TextContext& c, uint8_t* d, const uint8_t* k, const uint8_t* front) {
    const uint8_t* base = base_of(c, d);
    for (int i = 0; i < 3; ++i) d[i] = mix(base[i], front[i], k[i]);
}

void plain(const TextContext& c, uint8_t* d, const uint8_t* k, int32_t, int32_t) { mix_colour(c, d, k, c.front); }

void gradient(const TextContext& c, uint8_t* d, const uint8_t* k, int32_t x, int32_t y) {
    uint8_t front[4];
    colour_bytes(gradient_colour(c.state, x, y), front);
    mix_colour(c, d, k, front);
}

// The custom function gets the colour with its alpha weighted by the mean
// coverage, and the pixel there; by default the pixel stays as it is.
void custom(const TextContext& c, uint8_t* d, const uint8_t* k, int32_t x, int32_t y) {
    if (!c.opaque && mean(k) == 0) return;
    uint32_t drawn = c.state->gradient_active ? gradient_colour(c.state, x, y) : c.state->front.colour;
    uint32_t colour = (drawn & 0x00FFFFFF) | (uint32_t(alpha_of(drawn) * mean(k) / 255) << 24);
    uint32_t destination = colour_at(c.state, d);
    uint32_t result = c.state->custom ? c.state->custom(x, y, colour, destination) : destination;
    d[0] = blue_of(result);
    d[1] = green_of(result);
    d[2] = red_of(result);
}

void xor_text(const TextContext& c, uint8_t* d, const uint8_t* k, int32_t, int32_t) {
    const uint8_t* with = (k[0] + k[1] + k[2]) * 2 > 765 ? c.front : c.opaque ? c.back : nullptr;
    if (!with) return;
    for (int i = 0; i < 3; ++i) d[i] ^= with[i];
}

// Coverage weighted by the colour's alpha; over a mostly transparent base
// the mean coverage serves all three channels (no coloured fringes).
void weighted_coverage(const TextContext& c, const uint8_t* d, const uint8_t* k, int32_t* out) {
    const bool use_mean = base_alpha(c, d) < 192;
    for (int i = 0; i < 3; ++i) out[i] = (use_mean ? mean(k) : k[i]) * c.front[3] / 255;
}

template <bool UpdateAlpha>
void blend(const TextContext& c, uint8_t* d, const uint8_t* k, int32_t, int32_t) {
    int32_t weight[3];
    weighted_coverage(c, d, k, weight);
    const uint8_t* base = base_of(c, d);
    const int32_t under = base_alpha(c, d);
    uint8_t out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = c.state->bytes_per_pixel == 4 ? blend_over_alpha(base[i], under, c.front[i], weight[i])
                                               : mix(base[i], c.front[i], weight[i]);
    std::copy(out, out + 3, d);
    if (c.state->bytes_per_pixel == 4 && UpdateAlpha) d[3] = blended_alpha(under, mean(k) * c.front[3] / 255);
}

void all_channels(const TextContext& c, uint8_t* d, const uint8_t* k, int32_t, int32_t) {
    const bool use_mean = base_alpha(c, d) < 192;
    const uint8_t* base = base_of(c, d);
    const int32_t under = base_alpha(c, d);
    for (int i = 0; i < 3; ++i) d[i] = mix(base[i], c.front[i], use_mean ? mean(k) : k[i]);
    d[3] = mix(under, c.front[3], mean(k));
}

void alpha_only(const TextContext& c, uint8_t* d, const uint8_t* k, int32_t, int32_t) {
    d[3] = mix(c.opaque ? c.back[3] : d[3], c.front[3], mean(k));
}

void nothing(const TextContext&, uint8_t*, const uint8_t*, int32_t, int32_t) {}

TextPixel choose(const RasterState* state) {
    const uint32_t mode = state->mode;
    const bool deep = state->bytes_per_pixel == 4;
    if (mode & MODE_CUSTOM) return custom;
    if (mode & MODE_GRADIENT) return gradient;
    if (mode & MODE_XOR) return xor_text;
    if (mode & MODE_ALL_CHANNELS) return all_channels;
    if (mode & MODE_ALPHA_CHANNEL) return deep ? alpha_only : nothing;
    if (mode & MODE_BLEND) return blend<true>;
    if (mode & MODE_BLEND_KEEP_ALPHA) return blend<false>;
    return plain;
}
}  // namespace

void raster_text(RasterState* state, const uint8_t* mask, int32_t mask_stride, int32_t x, int32_t y, int32_t width,
                 int32_t height, uint32_t flags) {
    if (!mask || width <= 0 || height <= 0) return;
    // Clip the mask's rectangle to the image.
    const int64_t first_col = std::max<int64_t>(0, -int64_t(x));
    const int64_t last_col = std::min<int64_t>(width, int64_t(state->width) - x);
    const int64_t first_row = std::max<int64_t>(0, -int64_t(y));
    const int64_t last_row = std::min<int64_t>(height, int64_t(state->height) - y);
    if (first_col >= last_col || first_row >= last_row) return;
    TextContext context{state, !((state->mode | flags) & MODE_TRANSPARENT), {}, {}};
    colour_bytes(state->front.colour, context.front);
    colour_bytes(state->back.colour, context.back);
    const TextPixel pixel = choose(state);
    for (int64_t row = first_row; row < last_row; ++row) {
        const uint8_t* coverage = mask + row * int64_t(mask_stride) + first_col * 3;
        const int32_t image_y = int32_t(y + row);
        uint8_t* d = pixel_address(state, int32_t(x + first_col), image_y);
        for (int64_t col = first_col; col < last_col; ++col, coverage += 3, d += state->bytes_per_pixel)
            pixel(context, d, coverage, int32_t(x + col), image_y);
    }
}
