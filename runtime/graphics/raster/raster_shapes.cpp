// Pixels, runs, boxes and lines. Every shape is clipped before anything is
// written; straight lines and boxes go through the run writers.
#include <cstdlib>

#include "runtime/graphics/raster/raster_internal.h"

namespace {
// Clips a run on one axis: start and length become the part within 0..limit-1.
bool clip_run(int64_t* start, int64_t* length, int32_t limit) {
    if (*start < 0) {
        *length += *start;
        *start = 0;
    }
    if (*start + *length > limit) *length = limit - *start;
    return *length > 0;
}

}  // namespace

void hrun64(RasterState* state, int64_t x, int64_t y, int64_t n) {
    if (y < 0 || y >= state->height || !clip_run(&x, &n, state->width)) return;
    state->writer->hrun(state, pixel_address(state, int32_t(x), int32_t(y)), int32_t(x), int32_t(y), int32_t(n));
}

void vrun64(RasterState* state, int64_t x, int64_t y, int64_t n) {
    if (x < 0 || x >= state->width || !clip_run(&y, &n, state->height)) return;
    state->writer->vrun(state, pixel_address(state, int32_t(x), int32_t(y)), int32_t(x), int32_t(y), int32_t(n));
}

namespace {

// The border of a box, each side clipped by itself. A box one pixel high
// or wide has one run there, not two on the same pixels (which XOR and the
// blend modes would otherwise apply twice).
void outline(RasterState* state, int64_t x, int64_t y, int64_t w, int64_t h) {
    hrun64(state, x, y, w);
    if (h > 1) hrun64(state, x, y + h - 1, w);
    vrun64(state, x, y + 1, h - 2);
    if (w > 1) vrun64(state, x + w - 1, y + 1, h - 2);
}

// Moves the end (a, b) of a segment onto a = bound; the other coordinate is
// interpolated along the segment and truncated toward zero.
void move_onto(double* a, double* b, double a_other, double b_other, double bound) {
    *b = double(int64_t(*b + (b_other - *b) * (bound - *a) / (a_other - *a)));
    *a = bound;
}

// Clips the segment on the a axis to lo..hi; false when it lies wholly beyond.
bool clip_axis(double* a1, double* b1, double* a2, double* b2, double lo, double hi) {
    if ((*a1 < lo && *a2 < lo) || (*a1 > hi && *a2 > hi)) return false;
    if (*a1 < lo) move_onto(a1, b1, *a2, *b2, lo);
    else if (*a1 > hi) move_onto(a1, b1, *a2, *b2, hi);
    if (*a2 < lo) move_onto(a2, b2, *a1, *b1, lo);
    else if (*a2 > hi) move_onto(a2, b2, *a1, *b1, hi);
    return true;
}

void plot_if_inside(RasterState* state, int64_t x, int64_t y) {
    if (inside(state, x, y)) state->writer->pixel(state, pixel_address(state, int32_t(x), int32_t(y)), int32_t(x), int32_t(y));
}

// Bresenham along the longer axis; both ends are plotted.
void bresenham(RasterState* state, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    const int64_t sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    const bool walk_x = dx > dy;
    const int64_t major = walk_x ? dx : dy, minor = walk_x ? dy : dx;
    int64_t error = 2 * minor - major;
    int64_t x = x1, y = y1;
    for (int64_t i = 0; i <= major; ++i) {
        plot_if_inside(state, x, y);
        if (error >= 0) {
            if (walk_x) y += sy;
            else x += sx;
            error -= 2 * major;
        }
        error += 2 * minor;
        if (walk_x) x += sx;
        else y += sy;
    }
}
}  // namespace

void raster_plot(RasterState* state, int32_t x, int32_t y) { plot_if_inside(state, x, y); }

void raster_plot_colour(RasterState* state, int32_t x, int32_t y, uint32_t colour) {
    RasterChannels applied = state->front;
    raster_apply_colour(state, colour);
    plot_if_inside(state, x, y);
    state->front = applied;
}

void raster_hrun(RasterState* state, int32_t x, int32_t y, int32_t n) { hrun64(state, x, y, n); }
void raster_vrun(RasterState* state, int32_t x, int32_t y, int32_t n) { vrun64(state, x, y, n); }

void raster_box(RasterState* state, int32_t x0, int32_t y0, int32_t w0, int32_t h0) {
    int64_t x = x0, y = y0, w = w0, h = h0;
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    if (state->mode & MODE_OUTLINED) {
        outline(state, x, y, w, h);
        return;
    }
    if (!clip_run(&x, &w, state->width) || !clip_run(&y, &h, state->height)) return;
    uint8_t* at = pixel_address(state, int32_t(x), int32_t(y));
    for (int64_t row = 0; row < h; ++row, at -= state->row_stride)
        state->writer->hrun(state, at, int32_t(x), int32_t(y + row), int32_t(w));
}

void raster_line(RasterState* state, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (y1 == y2) {
        hrun64(state, x1 < x2 ? x1 : x2, y1, std::llabs(int64_t(x2) - x1) + 1);
        return;
    }
    if (x1 == x2) {
        vrun64(state, x1, y1 < y2 ? y1 : y2, std::llabs(int64_t(y2) - y1) + 1);
        return;
    }
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!clip_axis(&ax, &ay, &bx, &by, 0, state->width - 1)) return;
    if (!clip_axis(&ay, &ax, &by, &bx, 0, state->height - 1)) return;
    bresenham(state, int64_t(ax), int64_t(ay), int64_t(bx), int64_t(by));
}
