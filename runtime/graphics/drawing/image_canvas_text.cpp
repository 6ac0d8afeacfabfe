// Text on images: the platform renders white on black into the TextMask,
// the rasteriser composites the mask in the applied colours.
#include <algorithm>
#include <cstring>

#include "runtime/base/heap.h"
#include "runtime/graphics/drawing/image_canvas.h"
#include "runtime/graphics/fonts/fonts_internal.h"

namespace {

platform::TextTarget mask_target(ImageCanvas* canvas) {
    return {canvas->mask, canvas->common.width, canvas->mask_height, canvas->mask_stride};
}

// A new TextMask at least `height` rows high; the old one stays if none can be made.
void ensure_text_mask(ImageCanvas* canvas, int32_t height) {
    if (canvas->mask && canvas->mask_height >= height) return;
    int32_t stride = row_stride(canvas->common.width, 24);
    auto* mask = static_cast<uint8_t*>(heap_alloc(main_heap(), size_t(stride) * size_t(height)));
    if (!mask) return;
    free_text_mask(canvas);
    canvas->mask = mask;
    canvas->mask_height = height;
    canvas->mask_stride = stride;
}

void set_font(DrawingSession* session, FontHandle font) {
    ImageCanvas* canvas = image_canvas_of(session);
    if (!canvas->text_ready) return;
    platform::TextFont* text_font = text_font_of(font);
    if (!text_font) return;  // handle 0: a font that failed to load; the current one stays
    canvas->overhang = italic_overhang(font);
    canvas->font = text_font;
    int32_t cell = platform::text_service().measure_text(text_font, "Hg").height;
    ensure_text_mask(canvas, std::max(cell + TEXT_MASK_MARGIN, TEXT_MASK_MIN_HEIGHT));
}

int32_t text(DrawingSession* session, int32_t x, int32_t y, const char* string) {
    ImageCanvas* canvas = image_canvas_of(session);
    if (!string || !*string || !canvas->text_ready || !canvas->mask) return x;
    platform::TextService& service = platform::text_service();
    platform::TextExtent extent = service.measure_text(canvas->font, string);
    int32_t width = extent.width;
    if (canvas->overhang > 0) {
        // The leaning glyphs reach past the cell, which the renderer clears:
        // clear the whole mask so no earlier text shows in the overhang.
        std::memset(canvas->mask, 0, size_t(canvas->mask_stride) * size_t(canvas->mask_height));
        width += canvas->overhang;
    }
    int32_t height = std::min(extent.height, canvas->mask_height);
    // Text starting left of the image is rendered shifted left in the mask,
    // so its visible part lands at mask column 0, image column 0.
    int32_t shift = std::min(x, 0);
    if (!service.render_text(canvas->font, string, shift, 0, 0, mask_target(canvas))) return x;
    int32_t columns = std::min(shift + width, session->width);
    if (columns > 0)
        raster_text(&canvas->raster, canvas->mask, canvas->mask_stride, x - shift, y, columns, height, 0);
    return x + width;
}

int32_t text_width(DrawingSession* session, const char* string) {
    ImageCanvas* canvas = image_canvas_of(session);
    if (!string || !*string || !canvas->font) return 0;
    return std::max(canvas->overhang, 0) + platform::text_service().measure_text(canvas->font, string).width;
}

int32_t text_height(DrawingSession* session, const char* string) {
    ImageCanvas* canvas = image_canvas_of(session);
    if (!string || !*string || !canvas->font) return 0;
    return platform::text_service().measure_text(canvas->font, string).height;
}

}  // namespace

void free_text_mask(ImageCanvas* canvas) {
    heap_free(main_heap(), canvas->mask);
    canvas->mask = nullptr;
    canvas->mask_height = 0;
    canvas->mask_stride = 0;
}

void fill_image_text_slots(DrawingOps& ops) {
    ops.set_font = set_font;
    ops.text = text;
    ops.rotated_text = draw_rotated_text;
    ops.text_height = text_height;
    ops.text_width = text_width;
}
