#include <cassert>

#include "runtime/base/heap.h"
#include "runtime/graphics/images/image_object.h"

namespace {
// Pixels start 16-byte aligned behind the object header.
constexpr size_t PIXEL_OFFSET = (sizeof(ImageObject) + 15) & ~size_t(15);
}  // namespace

int32_t row_stride(int32_t width, int32_t depth) {
    switch (depth) {
    case 1: return ((width + 31) / 32) * 4;
    case 4: return ((width + 7) / 8) * 4;
    case 8: return ((width + 3) / 4) * 4;
    case 15:
    case 16: return ((width + 1) / 2) * 4;
    case 24: return ((3 * width + 3) / 4) * 4;
    default: return 4 * width;
    }
}

ImageObject* make_image_object(uint32_t tag, int32_t width, int32_t height, int32_t depth) {
    if (width <= 0 || height <= 0 || width > IMAGE_MAX_SIZE || height > IMAGE_MAX_SIZE) return nullptr;
    if (depth != 1 && depth != 24 && depth != 32) return nullptr;
    int32_t stride = row_stride(width, depth);
    size_t bytes = PIXEL_OFFSET + size_t(stride) * size_t(height);
    auto* block = static_cast<uint8_t*>(heap_alloc(main_heap(), bytes));
    if (!block) return nullptr;
    auto* object = reinterpret_cast<ImageObject*>(block);
    object->tag = tag;
    object->colour_depth = depth;
    object->buffer = PixelBuffer{width, height, depth, stride, block + PIXEL_OFFSET};
    return object;
}

ImageObject* image_object(ImageHandle handle) {
    auto* object = reinterpret_cast<ImageObject*>(handle);
    assert(!object || object->tag == IMAGE_TAG_BITMAP || object->tag == IMAGE_TAG_ICON);
    return object;
}

ImageKind image_kind(ImageHandle handle) {
    ImageObject* object = image_object(handle);
    if (!object) return IMAGE_KIND_NONE;
    return object->tag == IMAGE_TAG_ICON ? IMAGE_KIND_ICON : IMAGE_KIND_BITMAP;
}

PixelBuffer* image_pixels(ImageHandle handle) {
    ImageObject* object = image_object(handle);
    return object ? &object->buffer : nullptr;
}

ImageHandle create_bitmap(int32_t width, int32_t height, int32_t depth) {
    return handle_of(make_image_object(IMAGE_TAG_BITMAP, width, height, depth));
}

void destroy_bitmap(ImageHandle handle) {
    ImageObject* object = image_object(handle);
    if (!object) return;
    object->tag = 0;  // a stale handle no longer passes as an image
    heap_free(main_heap(), object);
}
