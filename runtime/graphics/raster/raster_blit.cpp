// Image blits: a 24- or 32-bit source drawn at (x, y), clipped to the image
// (negative x or y skip source columns or rows). The operation per row is
// chosen once per blit from the source depth, the image depth and the mode;
// the gradient mode does not affect blits.
#include <algorithm>
#include <cstring>

#include "runtime/graphics/raster/raster_internal.h"

namespace {
struct Blit {
    RasterState* state;
    int32_t source_bytes;  // 3 or 4
    int32_t opacity;       // 0..255
    bool source_alpha;     // weight by the source's alpha
};

using BlitRow = void (*)(const Blit& b, uint8_t* d, const uint8_t* s, int32_t n, int32_t x, int32_t y);

int32_t weight(const Blit& b, const uint8_t* s) {
    int32_t alpha = b.source_bytes == 4 && b.source_alpha ? s[3] : 255;
    return b.opacity * alpha / 255;
}

void custom_row(const Blit& b, uint8_t* d, const uint8_t* s, int32_t n, int32_t x, int32_t y) {
    const int32_t db = b.state->bytes_per_pixel;
    for (int32_t i = 0; i < n; ++i, d += db, s += b.source_bytes) {
        uint32_t alpha = b.source_bytes == 4 ? s[3] : 255;
        uint32_t colour = uint32_t(s[2]) | (uint32_t(s[1]) << 8) | (uint32_t(s[0]) << 16) | (alpha << 24);
        uint32_t destination = colour_at(b.state, d);
        uint32_t result = b.state->custom ? b.state->custom(x + i, y, colour, destination) : destination;
        d[0] = blue_of(result);
        d[1] = green_of(result);
        d[2] = red_of(result);
    }
}

// The per-pixel rows: Op(d, s, blit) for each of the n pixels.
template <typename Op>
void each(const Blit& b, uint8_t* d, const uint8_t* s, int32_t n, int32_t, int32_t) {
    const int32_t db = b.state->bytes_per_pixel;
    for (int32_t i = 0; i < n; ++i, d += db, s += b.source_bytes) Op::apply(b, d, s);
}

struct Xor {
    static void apply(const Blit&, uint8_t* d, const uint8_t* s) { d[0] ^= s[0], d[1] ^= s[1], d[2] ^= s[2]; }
};
struct CopyColour {
    static void apply(const Blit&, uint8_t* d, const uint8_t* s) { d[0] = s[0], d[1] = s[1], d[2] = s[2]; }
};
struct CopyColourSetAlpha {  // alpha = opacity (x source alpha, from 32 bits)
    static void apply(const Blit& b, uint8_t* d, const uint8_t* s) {
        CopyColour::apply(b, d, s);
        d[3] = uint8_t(b.source_bytes == 4 ? b.opacity * s[3] / 255 : b.opacity);
    }
};
struct AlphaOnly {
    static void apply(const Blit& b, uint8_t* d, const uint8_t* s) {
        d[3] = uint8_t(b.source_bytes == 4 ? b.opacity * s[3] / 255 : b.opacity);
    }
};
struct Mix {  // d = (d (255 - k) + s k) / 255, alpha untouched
    static void apply(const Blit& b, uint8_t* d, const uint8_t* s) {
        int32_t k = weight(b, s);
        for (int i = 0; i < 3; ++i) d[i] = mix(d[i], s[i], k);
    }
};
template <bool UpdateAlpha>
struct BlendOverAlpha {  // the 32-bit blend under the destination's alpha
    static void apply(const Blit& b, uint8_t* d, const uint8_t* s) {
        int32_t k = weight(b, s), da = d[3];
        for (int i = 0; i < 3; ++i) d[i] = blend_over_alpha(d[i], da, s[i], k);
        if (UpdateAlpha) d[3] = blended_alpha(da, k);
    }
};

void copy_row(const Blit& b, uint8_t* d, const uint8_t* s, int32_t n, int32_t, int32_t) {
    std::memmove(d, s, size_t(n) * size_t(b.source_bytes));  // an image may be drawn onto itself
}
void skip_row(const Blit&, uint8_t*, const uint8_t*, int32_t, int32_t, int32_t) {}

BlitRow from_24(const Blit& b, uint32_t mode, bool deep) {
    if (deep) {
        if (mode & MODE_ALL_CHANNELS) return each<CopyColourSetAlpha>;
        if (mode & MODE_ALPHA_CHANNEL) return each<AlphaOnly>;
        if (mode & MODE_BLEND) return each<BlendOverAlpha<true>>;
        if (mode & MODE_BLEND_KEEP_ALPHA) return each<BlendOverAlpha<false>>;
        return b.opacity == 255 ? each<CopyColour> : b.opacity == 0 ? skip_row : each<Mix>;
    }
    if (mode & MODE_ALPHA_CHANNEL) return skip_row;
    return b.opacity == 255 ? copy_row : b.opacity == 0 ? skip_row : each<Mix>;  // whole rows at full opacity
}

BlitRow from_32(const Blit& b, uint32_t mode, bool deep) {
    const bool blend_mode = mode & (MODE_BLEND | MODE_BLEND_KEEP_ALPHA);
    if (deep) {
        if (mode & MODE_ALL_CHANNELS) return b.opacity == 255 ? copy_row : each<CopyColourSetAlpha>;
        if (mode & MODE_ALPHA_CHANNEL) return each<AlphaOnly>;
        if (mode & MODE_BLEND_KEEP_ALPHA) return each<BlendOverAlpha<false>>;
        if (!b.source_alpha && !blend_mode) return each<CopyColour>;
        return each<BlendOverAlpha<true>>;
    }
    if (mode & MODE_ALPHA_CHANNEL) return skip_row;
    if (!b.source_alpha && !blend_mode) return each<CopyColour>;
    return each<Mix>;
}

BlitRow choose(const Blit& b) {
    const uint32_t mode = b.state->mode;
    if (mode & MODE_CUSTOM) return custom_row;
    if (mode & MODE_XOR) return each<Xor>;
    const bool deep = b.state->bytes_per_pixel == 4;
    return b.source_bytes == 3 ? from_24(b, mode, deep) : from_32(b, mode, deep);
}
}  // namespace

void raster_blit(RasterState* state, const PixelBuffer* source, int32_t x, int32_t y, int32_t opacity,
                 BlitAlpha source_alpha) {
    if (!source || !source->pixels || (source->depth != 24 && source->depth != 32)) return;
    const int64_t first_col = std::max<int64_t>(0, -int64_t(x));
    const int64_t last_col = std::min<int64_t>(source->width, int64_t(state->width) - x);
    const int64_t first_row = std::max<int64_t>(0, -int64_t(y));
    const int64_t last_row = std::min<int64_t>(source->height, int64_t(state->height) - y);
    if (first_col >= last_col || first_row >= last_row) return;
    const Blit blit{state, source->depth / 8, std::clamp(opacity, 0, 255), source_alpha == BLIT_USE_SOURCE_ALPHA};
    const BlitRow row_op = choose(blit);
    const int32_t n = int32_t(last_col - first_col);
    for (int64_t row = first_row; row < last_row; ++row) {
        // Both buffers are bottom-up: source row `row` from the top is memory row height - 1 - row.
        const uint8_t* s = source->pixels + size_t(source->height - 1 - row) * size_t(source->row_stride) +
                           size_t(first_col) * size_t(blit.source_bytes);
        const int32_t image_y = int32_t(y + row);
        row_op(blit, pixel_address(state, int32_t(x + first_col), image_y), s, n, int32_t(x + first_col), image_y);
    }
}
