// Pictures on images: bitmaps and icons blitted at their own size or a
// scaled copy; and grabbing a part of the session's pixels as a new image.
#include <algorithm>
#include <cstring>

#include "runtime/base/registry.h"
#include "runtime/graphics/drawing/image_canvas.h"

namespace {

// One path for slots 9, 10 and 11. Width and height -1 mean the picture's own.
void draw_picture(DrawingSession* session, ImageHandle image, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t opacity, BlitAlpha source_alpha) {
    ImageKind kind = image_kind(image);
    PixelBuffer* source = image_pixels(image);
    if (kind == IMAGE_KIND_NONE || !source || (source->depth != 24 && source->depth != 32)) return;
    if (kind == IMAGE_KIND_ICON) source_alpha = BLIT_USE_SOURCE_ALPHA;  // its alpha is the icon's mask
    RasterState* raster = &image_canvas_of(session)->raster;
    bool own_size = (width == -1 || width == source->width) && (height == -1 || height == source->height);
    if (own_size) {
        raster_blit(raster, source, x, y, opacity, source_alpha);
        return;
    }
    ImageHandle copy = scaled_copy(source, width, height);
    if (PixelBuffer* scaled = image_pixels(copy)) raster_blit(raster, scaled, x, y, opacity, source_alpha);
    destroy_bitmap(copy);
}

void image(DrawingSession* s, ImageHandle image, int32_t x, int32_t y) {
    draw_picture(s, image, x, y, -1, -1, 255, BLIT_IGNORE_SOURCE_ALPHA);
}

void image_scaled(DrawingSession* s, ImageHandle image, int32_t x, int32_t y, int32_t width, int32_t height) {
    draw_picture(s, image, x, y, width, height, 255, BLIT_IGNORE_SOURCE_ALPHA);
}

void image_opacity(DrawingSession* s, ImageHandle image, int32_t x, int32_t y, int32_t opacity) {
    if (image_kind(image) != IMAGE_KIND_BITMAP) return;
    draw_picture(s, image, x, y, -1, -1, std::clamp(opacity, 0, 255), BLIT_USE_SOURCE_ALPHA);
}

// Copies the session's pixels of the rectangle (clipped) into the picture,
// whose rows start black.
void copy_rectangle(const RasterState& from, PixelBuffer* to, int32_t x, int32_t y) {
    int32_t bytes = from.bytes_per_pixel;
    int32_t left = std::max(x, 0), right = std::min(x + to->width, from.width);
    int32_t top = std::max(y, 0), bottom = std::min(y + to->height, from.height);
    if (left >= right) return;
    for (int32_t row = top; row < bottom; ++row) {
        const uint8_t* source = from.pixels + size_t(from.height - 1 - row) * from.row_stride + size_t(left) * bytes;
        uint8_t* target = to->pixels + size_t(to->height - 1 - (row - y)) * to->row_stride + size_t(left - x) * bytes;
        std::memcpy(target, source, size_t(right - left) * bytes);
    }
}

ImageHandle grab_image(DrawingSession* session, int32_t number, int32_t x, int32_t y, int32_t width, int32_t height) {
    ImageCanvas* canvas = image_canvas_of(session);
    // Making the session's own image anew would free the pixels it draws into.
    if (number != DYNAMIC_NUMBER && number == canvas->image_number) return 0;
    ImageHandle made = create_image(number, width, height, session->depth);
    if (!made) return 0;
    ImageHandle handle = number == DYNAMIC_NUMBER ? image_handle(int32_t(intptr_t(made))) : made;
    PixelBuffer* pixels = image_pixels(handle);
    if (pixels && pixels->depth == session->depth) copy_rectangle(canvas->raster, pixels, x, y);
    return made;
}

}  // namespace

void fill_image_picture_slots(DrawingOps& ops) {
    ops.image = image;
    ops.image_scaled = image_scaled;
    ops.image_opacity = image_opacity;
    ops.grab_image = grab_image;
}
