#include "tests/app/strip_pixels.h"

#include "runtime/graphics/images.h"

StripPixels StripPixels::of_image(int32_t image) {
    StripPixels strip;
    const PixelBuffer* buffer = image_pixels(image_handle(image));
    if (!buffer || buffer->depth < 24) return strip;
    const int32_t bytes_per_pixel = buffer->depth / 8;
    strip.width = buffer->width;
    strip.height = buffer->height;
    strip.colours.resize(size_t(strip.width) * size_t(strip.height));
    for (int32_t y = 0; y < strip.height; ++y) {
        const uint8_t* row = buffer->pixels + size_t(buffer->height - 1 - y) * size_t(buffer->row_stride);  // bottom-up
        for (int32_t x = 0; x < strip.width; ++x) {
            const uint8_t* p = row + x * bytes_per_pixel;  // B, G, R
            strip.colours[size_t(y) * size_t(strip.width) + size_t(x)] = p[2] | (p[1] << 8) | (p[0] << 16);
        }
    }
    return strip;
}
