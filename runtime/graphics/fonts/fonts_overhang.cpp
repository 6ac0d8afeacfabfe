// The italic overhang: how far an italic "H" reaches past its advance width.
// Text drawing widens an italic text's cell by it, so the leaning top of the
// last glyph is not cut off.
#include <cstddef>
#include <vector>

#include "runtime/graphics/fonts.h"
#include "runtime/graphics/fonts/fonts_internal.h"

namespace {

bool column_lit(const std::vector<uint8_t>& pixels, int32_t stride, int32_t column, int32_t rows) {
    for (int32_t row = 0; row < rows; ++row) {
        const uint8_t* pixel = &pixels[size_t(row) * stride + size_t(column) * 3];
        if (pixel[0] | pixel[1] | pixel[2]) return true;
    }
    return false;
}

}  // namespace

int32_t italic_overhang(FontHandle handle) {
    platform::TextFont* font = text_font_of(handle);
    platform::TextService& service = platform::text_service();
    if (!font || !service.font_is_italic(font)) return 0;
    platform::TextExtent extent = service.measure_text(font, "H");
    if (extent.width <= 0 || extent.height <= 0) return 0;
    // "H" drawn at (0, 0) in a black field twice its size; the rightmost lit
    // column of its cell rows tells how far the glyph leans past its advance.
    int32_t width = 2 * extent.width, height = 2 * extent.height;
    int32_t stride = (width * 3 + 3) / 4 * 4;
    std::vector<uint8_t> pixels(size_t(stride) * height, 0);
    if (!service.render_text(font, "H", 0, 0, 0, {pixels.data(), width, height, stride})) return 0;
    for (int32_t column = width - 1; column >= 0; --column)
        if (column_lit(pixels, stride, column, extent.height)) {
            int32_t overhang = column - extent.width + 2;
            return overhang > 0 ? overhang : 0;  // a glyph inside its advance has no overhang
        }
    return 0;
}
