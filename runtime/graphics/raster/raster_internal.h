// Private to the rasteriser: writer families and pixel addressing.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "runtime/graphics/rasteriser.h"

// One writer family: a pixel, a horizontal run and a vertical run, each
// given the address of its first pixel, already clipped to the image.
struct RasterWriter {
    void (*pixel)(RasterState* state, uint8_t* at, int32_t x, int32_t y);
    void (*hrun)(RasterState* state, uint8_t* at, int32_t x, int32_t y, int32_t n);
    void (*vrun)(RasterState* state, uint8_t* at, int32_t x, int32_t y, int32_t n);  // downwards on screen
};

// Rows are bottom-up: the top line y = 0 is the last row in memory.
inline uint8_t* pixel_address(const RasterState* state, int32_t x, int32_t y) {
    assert(x >= 0 && x < state->width && y >= 0 && y < state->height);
    return state->pixels + size_t(state->height - 1 - y) * size_t(state->row_stride) +
           size_t(x) * size_t(state->bytes_per_pixel);
}

inline bool inside(const RasterState* state, int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < state->width && y < state->height;
}

// Pixel bytes B,G,R(,A) as 0xAABBGGRR; alpha 255 on 24-bit images.
inline uint32_t colour_at(const RasterState* state, const uint8_t* at) {
    uint32_t alpha = state->bytes_per_pixel == 4 ? at[3] : 255;
    return uint32_t(at[2]) | (uint32_t(at[1]) << 8) | (uint32_t(at[0]) << 16) | (alpha << 24);
}

inline uint8_t red_of(uint32_t colour) { return uint8_t(colour); }
inline uint8_t green_of(uint32_t colour) { return uint8_t(colour >> 8); }
inline uint8_t blue_of(uint32_t colour) { return uint8_t(colour >> 16); }
inline uint8_t alpha_of(uint32_t colour) { return uint8_t(colour >> 24); }

void hrun64(RasterState* state, int64_t x, int64_t y, int64_t n);  // clipped horizontal run
void vrun64(RasterState* state, int64_t x, int64_t y, int64_t n);  // clipped vertical run, downwards

const RasterWriter* choose_writer(const RasterState* state);       // by mode and depth
uint32_t per_pixel_colour(const RasterState* state, int32_t x, int32_t y, uint32_t destination);  // gradient and custom
uint32_t gradient_colour(const RasterState* state, int32_t x, int32_t y);

// The 32-bit blend of one channel: d under alpha da, f of weight a (0..255).
inline uint8_t blend_over_alpha(int32_t d, int32_t da, int32_t f, int32_t a) {
    if (a == 0) return uint8_t(d);
    if (da == 0) return uint8_t(f);
    int64_t num = int64_t(d) * (255 - a) * da + int64_t(f) * a * 255;
    int64_t den = int64_t(a) * 255 + int64_t(da) * (255 - a);
    return uint8_t(num / den);
}
inline uint8_t blended_alpha(int32_t da, int32_t a) { return uint8_t((da * (255 - a) + a * 255) / 255); }
inline uint8_t mix(int32_t d, int32_t f, int32_t k) { return uint8_t((d * (255 - k) + f * k) / 255); }

// Ellipse arcs as per-row column extents, shared by ellipses and rounded boxes.
struct ArcRow {
    int32_t near;  // smallest column offset from the centre on this row
    int32_t far;   // largest
};
void ellipse_arc(int32_t rx, int32_t ry, ArcRow* rows);  // rows[0..ry], row offset from the centre line
