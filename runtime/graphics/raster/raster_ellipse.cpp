// Ellipses and rounded boxes. The midpoint ellipse algorithm gives, for
// each row offset from the centre line, the columns its arc covers; both
// shapes are then drawn row by row, each pixel once, so that XOR and the
// blend modes treat every pixel alike.
#include <algorithm>
#include <cstdlib>

#include "runtime/graphics/raster/raster_internal.h"

namespace {
constexpr int32_t ELLIPSE_RADIUS_LIMIT = 701;  // radii from here on draw nothing

void record(ArcRow* rows, int64_t x, int64_t y) {
    ArcRow& row = rows[y];
    row.near = std::min<int32_t>(row.near, int32_t(x));
    row.far = std::max<int32_t>(row.far, int32_t(x));
}

// The arc's pixels with their columns; a run of one row when two runs meet.
void arc_runs(RasterState* state, int64_t y, int64_t left_outer, int64_t left_inner, int64_t right_inner,
              int64_t right_outer) {
    if (left_inner + 1 >= right_inner) {
        hrun64(state, left_outer, y, right_outer - left_outer + 1);
        return;
    }
    hrun64(state, left_outer, y, left_inner - left_outer + 1);
    hrun64(state, right_inner, y, right_outer - right_inner + 1);
}

ArcRow* make_arc(int32_t rx, int32_t ry) {
    auto* rows = static_cast<ArcRow*>(std::malloc(sizeof(ArcRow) * (size_t(ry) + 1)));
    if (rows) ellipse_arc(rx, ry, rows);
    return rows;
}

// One row of a rounded box: t rows below its top, ry rows of arc at each end.
void rounded_row(RasterState* state, const ArcRow* arc, int64_t x, int64_t y, int64_t w, int64_t h, int32_t rx,
                 int32_t ry, int64_t t) {
    const bool outlined = state->mode & MODE_OUTLINED;
    const int64_t edge_distance = std::min(t, h - 1 - t);
    if (edge_distance >= ry) {  // the straight sides
        if (!outlined) hrun64(state, x, y + t, w);
        else arc_runs(state, y + t, x, x, x + w - 1, x + w - 1);
        return;
    }
    const ArcRow& row = arc[ry - edge_distance];
    const int64_t left_outer = x + (rx - row.far), right_outer = x + w - 1 - (rx - row.far);
    if (!outlined || edge_distance == 0) {  // filled, or the top and bottom edges
        hrun64(state, left_outer, y + t, right_outer - left_outer + 1);
        return;
    }
    arc_runs(state, y + t, left_outer, x + (rx - row.near), x + w - 1 - (rx - row.near), right_outer);
}
}  // namespace

// rows[py] = columns of the quarter arc on the row py above the centre line.
void ellipse_arc(int32_t rx, int32_t ry, ArcRow* rows) {
    for (int32_t i = 0; i <= ry; ++i) rows[i] = ArcRow{INT32_MAX, -1};
    const int64_t rx2 = int64_t(rx) * rx, ry2 = int64_t(ry) * ry;
    int64_t x = 0, y = ry;
    record(rows, x, y);
    // Region 1: the arc is flatter than 45 degrees; step x, decide y at (x + 1, y - 1/2).
    while (ry2 * x < rx2 * y) {
        int64_t decision = 4 * ry2 * (x + 1) * (x + 1) + rx2 * (2 * y - 1) * (2 * y - 1) - 4 * rx2 * ry2;
        ++x;
        if (decision >= 0) --y;
        record(rows, std::min<int64_t>(x, rx), y);
    }
    // Region 2: steeper; step y, decide x at (x + 1/2, y - 1).
    while (y > 0) {
        int64_t decision = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
        --y;
        if (decision <= 0) ++x;
        record(rows, std::min<int64_t>(x, rx), y);
    }
    record(rows, rx, 0);  // the centre line always reaches the full radius
    for (int32_t i = 0; i <= ry; ++i)
        if (rows[i].far < 0) rows[i] = ArcRow{0, 0};
}

void raster_ellipse(RasterState* state, int32_t cx, int32_t cy, int32_t rx, int32_t ry) {
    if (rx < 0 || ry < 0 || rx >= ELLIPSE_RADIUS_LIMIT || ry >= ELLIPSE_RADIUS_LIMIT) return;
    ArcRow* arc = make_arc(rx, ry);
    if (!arc) return;
    const bool outlined = state->mode & MODE_OUTLINED;
    for (int32_t py = ry; py >= -ry; --py) {  // top to bottom
        const ArcRow& row = arc[py < 0 ? -py : py];
        const int64_t y = int64_t(cy) - py;
        if (!outlined) hrun64(state, int64_t(cx) - row.far, y, 2 * row.far + 1);
        else arc_runs(state, y, int64_t(cx) - row.far, int64_t(cx) - row.near, int64_t(cx) + row.near, int64_t(cx) + row.far);
    }
    std::free(arc);
}

void raster_rounded_box(RasterState* state, int32_t x, int32_t y, int32_t w, int32_t h, int32_t rx, int32_t ry) {
    if (w <= 0 || h <= 0) return;
    rx = std::clamp(rx, 0, w / 2);
    ry = std::clamp(ry, 0, h / 2);
    if (rx == 0 || ry == 0) {
        raster_box(state, x, y, w, h);
        return;
    }
    ArcRow* arc = make_arc(rx, ry);
    if (!arc) return;
    for (int64_t t = 0; t < h; ++t) rounded_row(state, arc, x, y, w, h, rx, ry, t);
    std::free(arc);
}
