// A BMP file into a bitmap object of 24 bits, or 32 when the file has 32.
#include "runtime/graphics/bmp/bmp_decode.h"

namespace {
// A 32-bit picture whose alpha bytes are all 0 carries no alpha: make it opaque.
void opaque_if_no_alpha(PixelBuffer& buffer) {
    for (int32_t row = 0; row < buffer.height; ++row) {
        const uint8_t* pixel = buffer.pixels + size_t(row) * size_t(buffer.row_stride);
        for (int32_t x = 0; x < buffer.width; ++x)
            if (pixel[4 * x + 3] != 0) return;
    }
    for (int32_t row = 0; row < buffer.height; ++row) {
        uint8_t* pixel = buffer.pixels + size_t(row) * size_t(buffer.row_stride);
        for (int32_t x = 0; x < buffer.width; ++x) pixel[4 * x + 3] = 255;
    }
}
}  // namespace

ImageObject* decode_bmp(const uint8_t* data, size_t size, int32_t* source_depth) {
    DibLayout layout;
    if (!read_bmp_layout(data, size, &layout)) return nullptr;
    int32_t depth = layout.bit_count == 32 ? 32 : 24;
    ImageObject* object = make_image_object(IMAGE_TAG_BITMAP, layout.width, layout.height, depth);
    if (!object) return nullptr;
    if (layout.compression == DIB_RLE8 || layout.compression == DIB_RLE4) decode_dib_rle(layout, &object->buffer);
    else decode_dib_rows(layout, &object->buffer);
    if (depth == 32) opaque_if_no_alpha(object->buffer);
    *source_depth = layout.bit_count;
    return object;
}
