#include "runtime/gui/image_picture.h"

#include <cstring>

namespace {

// The buffer's rows are bottom-up; a QImage's are top-down.
QImage copy_rows(const PixelBuffer& pixels, QImage::Format format) {
    QImage out(pixels.width, pixels.height, format);
    if (out.isNull()) return out;
    const size_t row_bytes = size_t(pixels.width) * size_t(pixels.depth / 8);
    for (int32_t y = 0; y < pixels.height; ++y)
        std::memcpy(out.scanLine(y), pixels.pixels + size_t(pixels.height - 1 - y) * size_t(pixels.row_stride), row_bytes);
    return out;
}

QImage premultiplied(ImageHandle image, bool greyed) {
    if (ImageHandle copy = premultiplied_copy(image, greyed ? 1 : 0)) {
        QImage out = copy_rows(*image_pixels(copy), QImage::Format_ARGB32_Premultiplied);
        destroy_bitmap(copy);
        return out;
    }
    // Without the image library's blending helpers Qt premultiplies.
    return copy_rows(*image_pixels(image), QImage::Format_ARGB32).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QImage picture_of(ImageHandle image, bool greyed) {
    const PixelBuffer* pixels = image_pixels(image);
    if (!pixels || !pixels->pixels || pixels->width <= 0 || pixels->height <= 0) return {};
    if (pixels->depth == 32 && (image_kind(image) == IMAGE_KIND_ICON || image_has_alpha(image)))
        return premultiplied(image, greyed);
    if (pixels->depth == 24) return copy_rows(*pixels, QImage::Format_BGR888);
    if (pixels->depth != 32) return {};
    QImage out = copy_rows(*pixels, QImage::Format_ARGB32);
    return out.convertToFormat(QImage::Format_RGB32);   // no alpha shown: opaque
}
