// Rotated text on images: the text's cell, turned counter-clockwise about
// its top-left corner (x, y), is rendered into a mask of its own bounding
// box and composited like straight text.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/base/heap.h"
#include "runtime/graphics/drawing/image_canvas.h"

namespace {

struct Bounds {
    int32_t left, top, right, bottom;  // right and bottom exclusive
};

// Bounding box of the rotated cell, relative to the rotation point, with a
// pixel to spare for antialiased edges.
Bounds rotated_bounds(int32_t width, int32_t height, int32_t angle) {
    double radians = angle * std::numbers::pi / 180.0, c = std::cos(radians), s = std::sin(radians);
    const double corners[4][2] = {{0, 0}, {double(width), 0}, {0, double(height)}, {double(width), double(height)}};
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& corner : corners) {
        double x = corner[0] * c + corner[1] * s, y = -corner[0] * s + corner[1] * c;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    return {int32_t(std::floor(left)) - 1, int32_t(std::floor(top)) - 1, int32_t(std::ceil(right)) + 1,
            int32_t(std::ceil(bottom)) + 1};
}

}  // namespace

void draw_rotated_text(DrawingSession* session, int32_t x, int32_t y, const char* text, int32_t angle) {
    ImageCanvas* canvas = image_canvas_of(session);
    if (!text || !*text || !canvas->text_ready || !canvas->font) return;
    angle %= 360;
    if (angle < 0) angle += 360;
    platform::TextService& service = platform::text_service();
    platform::TextExtent extent = service.measure_text(canvas->font, text);
    Bounds box = rotated_bounds(extent.width + std::max(canvas->overhang, 0), extent.height, angle);
    int32_t width = box.right - box.left, height = box.bottom - box.top;
    int32_t stride = row_stride(width, 24);
    auto* mask = static_cast<uint8_t*>(heap_alloc(main_heap(), size_t(stride) * size_t(height)));  // black
    if (!mask) return;
    if (service.render_text(canvas->font, text, -box.left, -box.top, angle, {mask, width, height, stride}))
        raster_text(&canvas->raster, mask, stride, x + box.left, y + box.top, width, height, 0);
    heap_free(main_heap(), mask);
}
