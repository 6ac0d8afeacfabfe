#include "runtime/graphics/images/image_library.h"

namespace {
constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

// Every 32-bit pixel gets the fill value; the buffer starts zero-filled, so
// only the alpha byte needs writing for opaque black.
void fill_alpha(PixelBuffer& buffer, uint8_t alpha) {
    for (int32_t row = 0; row < buffer.height; ++row) {
        uint8_t* pixel = buffer.pixels + size_t(row) * size_t(buffer.row_stride);
        for (int32_t x = 0; x < buffer.width; ++x) pixel[4 * x + 3] = alpha;
    }
}
}  // namespace

ImageHandle create_image(int32_t number, int32_t width, int32_t height, int32_t depth) {
    uint32_t fill = OPAQUE_BLACK;
    if (depth & TRANSPARENT_FILL) {
        fill = 0;
        depth &= ~TRANSPARENT_FILL;
    }
    ImageRecord* record = obtain_image_record(number);
    if (!record) return 0;
    int32_t stored_depth = depth > 24 ? 32 : 24;  // 25 and up are kept as 32 bits
    ImageObject* object = make_image_object(IMAGE_TAG_BITMAP, width, height, stored_depth);
    if (!object) return fail_image_record(number, record);
    if (stored_depth == 32) fill_alpha(object->buffer, uint8_t(fill >> 24));
    return finish_image_record(number, record, object, stored_depth, 0);
}
