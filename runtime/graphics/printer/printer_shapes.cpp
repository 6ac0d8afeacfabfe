// Shapes on the page. Boxes, lines and points are whole device pixels;
// rounded boxes and ellipses are the painter's, with the one-pixel pen on
// pixel centres so that they cover the same pixels as their boxes.
#include "runtime/graphics/printer/printer_canvas.h"

// Qt after the runtime's headers: its keyword macros would rename their fields.
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The box's one-pixel border in the colour, each pixel once (so XOR shows it once).
void frame(QPainter* painter, int64_t left, int64_t top, int64_t width, int64_t height, int32_t colour) {
    fill_pixels(painter, left, top, width, 1, colour);
    if (height > 1) fill_pixels(painter, left, top + height - 1, width, 1, colour);
    if (height <= 2) return;
    fill_pixels(painter, left, top + 1, 1, height - 2, colour);
    if (width > 1) fill_pixels(painter, left + width - 1, top + 1, 1, height - 2, colour);
}

void plot_colour(DrawingSession*, int32_t x, int32_t y, int32_t colour) {
    QPainter* painter = page_painter();
    if (!painter) return;
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);  // a set pixel ignores the raster op
    fill_pixels(painter, x, y, 1, 1, colour);
}

void plot(DrawingSession* session, int32_t x, int32_t y) {
    plot_colour(session, x, y, printer_canvas_of(session)->pen_colour);
}

int32_t read_pixel(DrawingSession*, int32_t, int32_t) { return 0; }  // a page cannot be read back

// A box of 1 x 1 (either size may be -1) is one pixel, left of or above x, y
// for -1. Any other box covers x..x+width-1 and y..y+height-1 (negative sizes
// reach left or up from x, y): filled with the brush, outlined with the pen.
void box(DrawingSession* session, int32_t x, int32_t y, int32_t width, int32_t height) {
    PrinterCanvas* canvas = printer_canvas_of(session);
    if (std::abs(int64_t(width)) == 1 && std::abs(int64_t(height)) == 1) {
        plot(session, width < 0 ? x - 1 : x, height < 0 ? y - 1 : y);
        return;
    }
    QPainter* painter = page_painter();
    if (!painter || width == 0 || height == 0) return;
    int64_t left = std::min<int64_t>(x, int64_t(x) + width), top = std::min<int64_t>(y, int64_t(y) + height);
    int64_t w = std::abs(int64_t(width)), h = std::abs(int64_t(height));
    use_raster_op(painter, canvas);
    if (!(canvas->mode & MODE_OUTLINED) && w > 2 && h > 2)
        fill_pixels(painter, left + 1, top + 1, w - 2, h - 2, canvas->brush_colour);
    frame(painter, left, top, w, h, canvas->pen_colour);
}

// n / d rounded to the nearest integer, halves away from zero; d > 0.
int64_t rounded_quotient(int64_t n, int64_t d) { return (2 * n + (n < 0 ? -d : d)) / (2 * d); }

// A run of pixels in one row or one column, from its first to its last pixel.
struct PixelRun {
    int64_t first_x, first_y, last_x, last_y;
};

void fill_run(QPainter* painter, const PixelRun& run, int32_t colour) {
    fill_pixels(painter, std::min(run.first_x, run.last_x), std::min(run.first_y, run.last_y),
                std::abs(run.last_x - run.first_x) + 1, std::abs(run.last_y - run.first_y) + 1, colour);
}

// Both end points belong to the line. It is stepped along its longer axis,
// each step rounded to the nearest pixel, and drawn as runs along that axis
// (a straight line is a single run).
void line(DrawingSession* session, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    QPainter* painter = page_painter();
    if (!painter) return;
    PrinterCanvas* canvas = printer_canvas_of(session);
    use_raster_op(painter, canvas);
    int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    int64_t steps = std::max(std::abs(dx), std::abs(dy));
    bool along_x = std::abs(dx) >= std::abs(dy);
    PixelRun run{x1, y1, x1, y1};
    for (int64_t i = 1; i <= steps; ++i) {
        int64_t px = x1 + rounded_quotient(i * dx, steps), py = y1 + rounded_quotient(i * dy, steps);
        if (along_x ? py == run.first_y : px == run.first_x) {
            run.last_x = px, run.last_y = py;
            continue;
        }
        fill_run(painter, run, canvas->pen_colour);
        run = {px, py, px, py};
    }
    fill_run(painter, run, canvas->pen_colour);
}

// The painter's rounded rectangle from (x, y) to (x + width, y + height),
// corner ellipses 2 radius_x by 2 radius_y.
void rounded_box(DrawingSession* session, int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius_x,
                 int32_t radius_y) {
    QPainter* painter = page_painter();
    if (!painter || width <= 0 || height <= 0) return;
    PrinterCanvas* canvas = printer_canvas_of(session);
    use_raster_op(painter, canvas);
    use_tools(painter, canvas);
    painter->drawRoundedRect(QRectF(x + 0.5, y + 0.5, width - 1.0, height - 1.0), radius_x, radius_y, Qt::AbsoluteSize);
}

// Radius 0 is one pixel; radius 1 the four neighbours, and the centre unless
// outlined; larger radii the painter's ellipse over x-rx..x+rx, y-ry..y+ry.
void ellipse(DrawingSession* session, int32_t x, int32_t y, int32_t radius_x, int32_t radius_y) {
    QPainter* painter = page_painter();
    if (!painter) return;
    PrinterCanvas* canvas = printer_canvas_of(session);
    int64_t rx = std::abs(int64_t(radius_x)), ry = std::abs(int64_t(radius_y));
    if (rx == 0 && ry == 0) {
        plot(session, x, y);
        return;
    }
    use_raster_op(painter, canvas);
    if (rx == 1 && ry == 1) {
        for (auto [px, py] : {std::pair{x, y - 1}, {x - 1, y}, {x + 1, y}, {x, y + 1}})
            fill_pixels(painter, px, py, 1, 1, canvas->pen_colour);
        if (!(canvas->mode & MODE_OUTLINED)) fill_pixels(painter, x, y, 1, 1, canvas->pen_colour);
        return;
    }
    use_tools(painter, canvas);
    painter->drawEllipse(QRectF(x - rx + 0.5, y - ry + 0.5, 2.0 * rx, 2.0 * ry));
}

void circle(DrawingSession* session, int32_t x, int32_t y, int32_t radius) { ellipse(session, x, y, radius, radius); }

}  // namespace

// Flood fill (slot 15) stays empty: a page cannot be read back, and keeping
// a page-sized copy to fill in would cost some 140 MB at 600 dpi.
void fill_printer_shape_slots(DrawingOps& ops) {
    ops.box = box;
    ops.rounded_box = rounded_box;
    ops.circle = circle;
    ops.ellipse = ellipse;
    ops.line = line;
    ops.plot = plot;
    ops.plot_colour = plot_colour;
    ops.read_pixel = read_pixel;
}
