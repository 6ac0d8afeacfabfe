// Pictures on the page. A bitmap goes as packed 24-bit pixels (alpha
// dropped), an icon with its mask as alpha. Stretching keeps whole source
// pixels, repeating rows and columns to enlarge and deleting the surplus
// ones to shrink: destination column i shows source column i x sw / dw
// (rounded down), likewise for rows. Only the part that lands on the page
// is made, so a huge size costs no more than the page.
#include "runtime/graphics/printer/printer_canvas.h"

// Qt after the runtime's headers: its keyword macros would rename their fields.
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

// The destination rectangle x..x+width-1, y..y+height-1 clipped to the page.
struct PageSpan {
    int64_t first_column, columns, first_row, rows;  // relative to (x, y)
};

PageSpan visible_part(const QPaintDevice* page, int32_t x, int32_t y, int32_t width, int32_t height) {
    int64_t first_column = std::max<int64_t>(0, -int64_t(x)), first_row = std::max<int64_t>(0, -int64_t(y));
    int64_t end_column = std::min<int64_t>(width, int64_t(page->width()) - x);
    int64_t end_row = std::min<int64_t>(height, int64_t(page->height()) - y);
    return {first_column, std::max<int64_t>(end_column - first_column, 0), first_row,
            std::max<int64_t>(end_row - first_row, 0)};
}

// Pixel (sx, sy) of the source, sy = 0 the top line, as R, G, B, A.
void source_pixel(const PixelBuffer& source, int64_t sx, int64_t sy, uint8_t* rgba) {
    const uint8_t* row = source.pixels + size_t(source.height - 1 - sy) * size_t(source.row_stride);
    if (source.depth == 1) {
        uint8_t level = (row[sx / 8] & (0x80 >> (sx % 8))) ? 255 : 0;  // bit 1 is white
        rgba[0] = rgba[1] = rgba[2] = level, rgba[3] = 255;
        return;
    }
    const uint8_t* pixel = row + size_t(sx) * size_t(source.depth / 8);
    rgba[0] = pixel[2], rgba[1] = pixel[1], rgba[2] = pixel[0];
    rgba[3] = source.depth == 32 ? pixel[3] : 255;
}

// The visible part of the stretched picture: RGB888, or ARGB32 with the
// source's alpha for icons.
QImage stretched(const PixelBuffer& source, bool with_alpha, int32_t width, int32_t height, const PageSpan& span) {
    QImage picture(int(span.columns), int(span.rows), with_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (picture.isNull()) return picture;
    uint8_t rgba[4];
    for (int64_t row = 0; row < span.rows; ++row) {
        int64_t sy = (span.first_row + row) * source.height / height;
        uchar* line = picture.scanLine(int(row));
        for (int64_t column = 0; column < span.columns; ++column) {
            source_pixel(source, (span.first_column + column) * source.width / width, sy, rgba);
            if (with_alpha)
                reinterpret_cast<QRgb*>(line)[column] = qRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
            else
                line[3 * column] = rgba[0], line[3 * column + 1] = rgba[1], line[3 * column + 2] = rgba[2];
        }
    }
    return picture;
}

// Width or height 0 means the picture's own.
void draw_picture(DrawingSession* session, ImageHandle image, int32_t x, int32_t y, int32_t width, int32_t height) {
    QPainter* painter = page_painter();
    ImageKind kind = image_kind(image);
    const PixelBuffer* source = image_pixels(image);
    if (!painter || kind == IMAGE_KIND_NONE || !source || !source->pixels || source->width <= 0 || source->height <= 0)
        return;
    if (source->depth != 1 && source->depth != 24 && source->depth != 32) return;
    if (width == 0) width = source->width;
    if (height == 0) height = source->height;
    if (width < 0 || height < 0) return;
    PageSpan span = visible_part(painter->device(), x, y, width, height);
    if (span.columns == 0 || span.rows == 0) return;
    QImage picture = stretched(*source, kind == IMAGE_KIND_ICON, width, height, span);
    if (picture.isNull()) return;
    use_raster_op(painter, printer_canvas_of(session));
    painter->drawImage(QPointF(double(x + span.first_column), double(y + span.first_row)), picture);
}

void image(DrawingSession* session, ImageHandle image, int32_t x, int32_t y) {
    draw_picture(session, image, x, y, 0, 0);
}

void image_scaled(DrawingSession* session, ImageHandle image, int32_t x, int32_t y, int32_t width, int32_t height) {
    draw_picture(session, image, x, y, width, height);
}

}  // namespace

void fill_printer_picture_slots(DrawingOps& ops) {
    ops.image = image;
    ops.image_scaled = image_scaled;
}
