#include "tests/app/strip_pixels.h"

#include "runtime/graphics/drawing.h"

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

namespace {
constexpr int32_t SCRATCH_IMAGE = 99;   // no image of the program has this number
}  // namespace

TextMark text_mark(const std::string& text, int32_t x, int32_t y, int32_t colour) {
    TextMark mark;
    mark.colour = colour;
    const int32_t back = colour == 0 ? 0xFFFFFF : 0;
    if (!create_image(SCRATCH_IMAGE, 1400, 150) || !begin_drawing(image_canvas(SCRATCH_IMAGE))) return mark;
    set_drawing_mode(MODE_TRANSPARENT);
    fill_box(0, 0, 1400, 150, back);
    draw_text(x, y, text.c_str(), colour);
    end_drawing();
    const StripPixels drawn = StripPixels::of_image(SCRATCH_IMAGE);
    free_image(SCRATCH_IMAGE);
    for (int32_t py = 0; py < drawn.height; ++py)
        for (int32_t px = 0; px < drawn.width; ++px)
            if (drawn.at(px, py) == colour) mark.points.emplace_back(px, py);
    return mark;
}

bool shows_text(const StripPixels& strip, const TextMark& mark) {
    if (strip.empty() || mark.points.size() < 4) return false;
    for (const auto& [x, y] : mark.points)
        if (x >= strip.width || y >= strip.height || strip.at(x, y) != mark.colour) return false;
    return true;
}

int32_t count_colour(const StripPixels& strip, int32_t colour, int32_t x, int32_t y, int32_t width, int32_t height) {
    int32_t count = 0;
    for (int32_t py = y; py < y + height && py < strip.height; ++py)
        for (int32_t px = x; px < x + width && px < strip.width; ++px) count += strip.at(px, py) == colour ? 1 : 0;
    return count;
}
