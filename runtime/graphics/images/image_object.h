// Private to the image library: what an ImageHandle points at.
#pragma once
#include <cstdint>

#include "runtime/graphics/images.h"

// One heap block: this header, then the pixel rows. The tag tells bitmaps
// from icons and catches handles that point at something else.
struct ImageObject {
    uint32_t tag;
    int32_t colour_depth;  // icons: bits per pixel of the icon's own colour image
    PixelBuffer buffer;
};

constexpr uint32_t IMAGE_TAG_BITMAP = 0x50414D42;  // "BMAP"
constexpr uint32_t IMAGE_TAG_ICON = 0x4E4F4349;    // "ICON"

ImageObject* make_image_object(uint32_t tag, int32_t width, int32_t height, int32_t depth);  // zero-filled pixels; null on failure
ImageObject* image_object(ImageHandle handle);  // null for 0
inline ImageHandle handle_of(ImageObject* object) { return reinterpret_cast<ImageHandle>(object); }
