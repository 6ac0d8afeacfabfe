// Display helpers for image gadgets and printing: alpha detection,
// premultiplied and greyed copies, masks, and drawing with alpha.
#include "runtime/graphics/images/image_library.h"
#include "runtime/graphics/rasteriser.h"

namespace {
bool any_alpha(const PixelBuffer& buffer) {
    if (buffer.depth != 32) return false;
    for (int32_t row = 0; row < buffer.height; ++row) {
        const uint8_t* p = buffer.pixels + size_t(row) * size_t(buffer.row_stride);
        for (int32_t x = 0; x < buffer.width; ++x)
            if (p[4 * x + 3]) return true;
    }
    return false;
}

// The grey of a disabled picture, with its dark and light ends compressed.
int32_t disabled_grey(const uint8_t* p) {
    int32_t g = (6 * p[1] + 3 * p[2] + p[0]) / 10;
    if (g < 64) return (7 * g - 448) / 10 + 64;
    if (g > 192) return (7 * g - 1344) / 10 + 192;
    return g;
}

void premultiply_pixel(const uint8_t* s, int32_t source_bytes, uint8_t* d, bool greyed) {
    const int32_t a = source_bytes == 4 ? s[3] : 255;
    if (greyed) {
        uint8_t g = uint8_t(disabled_grey(s) * a / 255);
        d[0] = d[1] = d[2] = g;
    } else {
        for (int i = 0; i < 3; ++i) d[i] = a == 255 ? s[i] : uint8_t(a * s[i] / 256);
    }
    d[3] = uint8_t(a);
}

PixelBuffer* drawable(ImageHandle handle) {
    PixelBuffer* buffer = image_pixels(handle);
    return buffer && (buffer->depth == 24 || buffer->depth == 32) ? buffer : nullptr;
}

bool blend_into(PixelBuffer* target, int32_t x, int32_t y, int32_t width, int32_t height, const PixelBuffer* source,
                int32_t opacity, BlitAlpha source_alpha, uint32_t mode) {
    RasterState raster;
    if (!raster_attach(&raster, target)) return false;
    raster_set_mode(&raster, mode);
    if (width <= 0) width = source->width;
    if (height <= 0) height = source->height;
    if (width == source->width && height == source->height) {
        raster_blit(&raster, source, x, y, opacity, source_alpha);
        return true;
    }
    ImageHandle scaled = scaled_copy(source, width, height);
    if (!scaled) return false;
    raster_blit(&raster, image_pixels(scaled), x, y, opacity, source_alpha);
    destroy_bitmap(scaled);
    return true;
}
}  // namespace

bool software_alpha_blend(PixelBuffer* target, int32_t x, int32_t y, int32_t width, int32_t height,
                          const PixelBuffer* source, int32_t opacity) {
    return blend_into(target, x, y, width, height, source, opacity, BLIT_USE_SOURCE_ALPHA, MODE_BLEND);
}

bool image_has_alpha(ImageHandle handle) {
    ImageLibraryState* state = image_library();
    if (!state || !state->alpha_blend || image_kind(handle) != IMAGE_KIND_BITMAP) return false;
    return image_pixels(handle)->depth == 32;
}

ImageHandle premultiplied_copy(ImageHandle handle, int32_t greyed) {
    const PixelBuffer* source = drawable(handle);
    if (!source) return 0;
    ImageHandle copy = create_bitmap(source->width, source->height, 32);
    PixelBuffer* target = image_pixels(copy);
    if (!target) return 0;
    const int32_t source_bytes = source->depth / 8;
    for (int32_t row = 0; row < source->height; ++row) {
        const uint8_t* s = source->pixels + size_t(row) * size_t(source->row_stride);
        uint8_t* d = target->pixels + size_t(row) * size_t(target->row_stride);
        for (int32_t x = 0; x < source->width; ++x) premultiply_pixel(s + x * source_bytes, source_bytes, d + 4 * x, greyed);
    }
    return copy;
}

ImageHandle image_mask(ImageHandle handle) {
    const PixelBuffer* source = drawable(handle);
    if (!source) return 0;
    ImageHandle mask = create_bitmap(source->width, source->height, 1);
    PixelBuffer* bits = image_pixels(mask);
    // All black (everything opaque) unless the toolkit cannot show alpha itself.
    if (!bits || image_alpha_display() || !any_alpha(*source)) return mask;
    for (int32_t row = 0; row < source->height; ++row) {
        const uint8_t* s = source->pixels + size_t(row) * size_t(source->row_stride);
        uint8_t* d = bits->pixels + size_t(row) * size_t(bits->row_stride);
        for (int32_t x = 0; x < source->width; ++x)
            if (s[4 * x + 3] == 0) d[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    return mask;
}

bool alpha_draw(PixelBuffer* target, int32_t x, int32_t y, int32_t width, int32_t height, ImageHandle handle,
                int32_t opacity) {
    ImageLibraryState* state = image_library();
    const PixelBuffer* source = drawable(handle);
    if (!state || !state->alpha_blend || !source || !target) return false;
    return state->alpha_blend(target, x, y, width, height, source, opacity);
}

bool alpha_draw_constant(PixelBuffer* target, int32_t x, int32_t y, int32_t width, int32_t height,
                         ImageHandle handle, int32_t opacity) {
    ImageLibraryState* state = image_library();
    const PixelBuffer* source = drawable(handle);
    if (!source || !target) return false;
    if (!state || !state->alpha_blend) opacity = 255;  // without the service: a plain copy
    return blend_into(target, x, y, width, height, source, opacity, BLIT_IGNORE_SOURCE_ALPHA,
                      opacity == 255 ? 0 : MODE_BLEND);
}
