// image_canvas: a drawing session whose output is an image's pixel buffer.
#include "runtime/base/heap.h"
#include "runtime/graphics/drawing.h"
#include "runtime/graphics/drawing/image_canvas.h"

namespace {

// The image may have been freed or made anew since image_canvas: draw only
// into live pixels that the number still names, laid out as the rasteriser
// was told. The old handle is never followed: it may point to freed memory.
bool target_unchanged(const ImageCanvas* canvas) {
    ImageHandle handle = image_handle(canvas->image_number);
    const PixelBuffer* pixels = image_kind(handle) == IMAGE_KIND_BITMAP ? image_pixels(handle) : nullptr;
    const RasterState& raster = canvas->raster;
    return pixels && pixels->pixels == raster.pixels && pixels->width == raster.width &&
           pixels->height == raster.height && pixels->row_stride == raster.row_stride &&
           pixels->depth == canvas->common.depth;
}

intptr_t image_start(DrawingSession* session) {
    ImageCanvas* canvas = image_canvas_of(session);
    if (!target_unchanged(canvas)) return 0;
    canvas->text_ready = true;
    session->ops.set_font(session, FONT_SYSTEM);  // also makes the TextMask
    return 1;
}

void image_stop(DrawingSession* session) {
    ImageCanvas* canvas = image_canvas_of(session);
    canvas->text_ready = false;
    canvas->font = nullptr;
    free_text_mask(canvas);
}

void image_release(DrawingSession* session, int32_t) { raster_release(&image_canvas_of(session)->raster); }

uint8_t* image_memory(DrawingSession* session) { return image_canvas_of(session)->raster.pixels; }
int32_t image_stride(DrawingSession* session) { return image_canvas_of(session)->raster.row_stride; }
int32_t image_format(DrawingSession* session) { return int32_t(image_canvas_of(session)->raster.format_flags); }

DrawingOps image_ops() {
    DrawingOps ops{};
    fill_image_raster_slots(ops);
    fill_image_text_slots(ops);
    fill_image_picture_slots(ops);
    ops.output_memory = image_memory;
    ops.output_stride = image_stride;
    ops.output_format = image_format;
    ops.start = image_start;
    ops.stop = image_stop;
    ops.release = image_release;
    return ops;  // slot 3 (circle) stays empty for images
}

}  // namespace

DrawingSession* image_canvas(int32_t number) {
    ImageHandle handle = image_handle(number);
    PixelBuffer* pixels = image_kind(handle) == IMAGE_KIND_BITMAP ? image_pixels(handle) : nullptr;
    if (!pixels || !pixels->pixels) return nullptr;
    DrawingSession* session = new_drawing_session(sizeof(ImageCanvas));
    if (!session) return nullptr;
    ImageCanvas* canvas = image_canvas_of(session);
    if (!raster_attach(&canvas->raster, pixels)) {
        end_drawing();  // frees the unstarted session: stop and release are harmless here
        return nullptr;
    }
    canvas->image_number = number;
    canvas->image = handle;
    session->ops = image_ops();
    session->width = pixels->width;
    session->height = pixels->height;
    session->depth = pixels->depth == 32 ? 32 : 24;
    session->front_colour = int32_t(0xFFFFFFFF);
    session->back_colour = int32_t(0xFF000000);
    // raster_attach applied colour 0 and background 0: the caches say so.
    session->colour_applied = 0;
    session->back_colour_applied = 0;
    return session;
}
