// Writer families. Each family writes one pixel, a horizontal run (address
// advancing by bytes per pixel) or a vertical run (address moving one row
// back in memory per step, since rows are bottom-up). Channel values come
// from the state's applied colour; the blend families get them
// premultiplied by the colour's alpha.
#include "runtime/graphics/raster/raster_internal.h"

namespace {
// --- per-pixel operations -------------------------------------------------
// Every family is written once as a pixel operation; the run loops below
// instantiate it, so the choice of family happens once per mode change.

struct Copy {
    static void apply(const RasterState* s, uint8_t* p) {
        p[0] = uint8_t(s->front.blue);
        p[1] = uint8_t(s->front.green);
        p[2] = uint8_t(s->front.red);
    }
};
struct Xor {
    static void apply(const RasterState* s, uint8_t* p) {
        p[0] ^= uint8_t(s->front.blue);
        p[1] ^= uint8_t(s->front.green);
        p[2] ^= uint8_t(s->front.red);
    }
};
struct ColourAndAlpha {
    static void apply(const RasterState* s, uint8_t* p) {
        Copy::apply(s, p);
        p[3] = uint8_t(s->front.alpha);
    }
};
struct AlphaOnly {
    static void apply(const RasterState* s, uint8_t* p) { p[3] = uint8_t(s->front.alpha); }
};
struct Nothing {
    static void apply(const RasterState*, uint8_t*) {}
};
// 24 bits: d = (d (255 - a) + f a) / 255, with f a precomputed.
struct Blend24 {
    static void apply(const RasterState* s, uint8_t* p) {
        const RasterChannels& f = s->front;
        p[0] = uint8_t((p[0] * f.inverse_alpha + f.blue) / 255);
        p[1] = uint8_t((p[1] * f.inverse_alpha + f.green) / 255);
        p[2] = uint8_t((p[2] * f.inverse_alpha + f.red) / 255);
    }
};
// 32 bits: blended under the destination's own alpha.
template <bool UpdateAlpha>
struct Blend32 {
    static void apply(const RasterState* s, uint8_t* p) {
        const RasterChannels& f = s->front;
        const int32_t a = f.alpha, da = p[3];
        if (a == 0) return;
        if (da == 0) {  // nothing underneath to mix with: the raw colour
            p[0] = uint8_t(f.raw_blue);
            p[1] = uint8_t(f.raw_green);
            p[2] = uint8_t(f.raw_red);
        } else {
            const int64_t den = int64_t(a) * 255 + int64_t(da) * (255 - a);
            p[0] = uint8_t((int64_t(p[0]) * (255 - a) * da + int64_t(f.blue) * 255) / den);
            p[1] = uint8_t((int64_t(p[1]) * (255 - a) * da + int64_t(f.green) * 255) / den);
            p[2] = uint8_t((int64_t(p[2]) * (255 - a) * da + int64_t(f.red) * 255) / den);
        }
        if (UpdateAlpha) p[3] = blended_alpha(da, a);
    }
};

template <typename Op>
void pixel(RasterState* s, uint8_t* at, int32_t, int32_t) {
    Op::apply(s, at);
}
template <typename Op>
void hrun(RasterState* s, uint8_t* at, int32_t, int32_t, int32_t n) {
    const int32_t step = s->bytes_per_pixel;
    for (int32_t i = 0; i < n; ++i, at += step) Op::apply(s, at);
}
template <typename Op>
void vrun(RasterState* s, uint8_t* at, int32_t, int32_t, int32_t n) {
    const int32_t step = s->row_stride;
    for (int32_t i = 0; i < n; ++i, at -= step) Op::apply(s, at);
}

// Gradient and custom: the colour is made per pixel, then stored as by copy.
void per_pixel(RasterState* s, uint8_t* at, int32_t x, int32_t y) {
    uint32_t colour = per_pixel_colour(s, x, y, colour_at(s, at));
    at[0] = blue_of(colour);
    at[1] = green_of(colour);
    at[2] = red_of(colour);
}
void per_pixel_hrun(RasterState* s, uint8_t* at, int32_t x, int32_t y, int32_t n) {
    for (int32_t i = 0; i < n; ++i, at += s->bytes_per_pixel) per_pixel(s, at, x + i, y);
}
void per_pixel_vrun(RasterState* s, uint8_t* at, int32_t x, int32_t y, int32_t n) {
    for (int32_t i = 0; i < n; ++i, at -= s->row_stride) per_pixel(s, at, x, y + i);
}

template <typename Op>
constexpr RasterWriter family() {
    return RasterWriter{pixel<Op>, hrun<Op>, vrun<Op>};
}

constexpr RasterWriter COPY = family<Copy>();
constexpr RasterWriter XOR = family<Xor>();
constexpr RasterWriter COLOUR_AND_ALPHA = family<ColourAndAlpha>();
constexpr RasterWriter ALPHA_ONLY = family<AlphaOnly>();
constexpr RasterWriter NOTHING = family<Nothing>();
constexpr RasterWriter BLEND_24 = family<Blend24>();
constexpr RasterWriter BLEND_32 = family<Blend32<true>>();
constexpr RasterWriter BLEND_32_KEEP_ALPHA = family<Blend32<false>>();
constexpr RasterWriter PER_PIXEL = RasterWriter{per_pixel, per_pixel_hrun, per_pixel_vrun};
}  // namespace

const RasterWriter* choose_writer(const RasterState* state) {
    const uint32_t mode = state->mode;
    const bool deep = state->bytes_per_pixel == 4;
    if (mode & (MODE_GRADIENT | MODE_CUSTOM)) return &PER_PIXEL;
    if (mode & MODE_XOR) return &XOR;
    if (mode & MODE_ALL_CHANNELS) return &COLOUR_AND_ALPHA;  // only left set on 32-bit images
    if (mode & MODE_ALPHA_CHANNEL) return deep ? &ALPHA_ONLY : &NOTHING;
    if (mode & MODE_BLEND) return deep ? &BLEND_32 : &BLEND_24;
    if (mode & MODE_BLEND_KEEP_ALPHA) return deep ? &BLEND_32_KEEP_ALPHA : &BLEND_24;
    return &COPY;
}
