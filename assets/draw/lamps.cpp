// The lamp icons: a round lamp centred on pixel (7, 7). From the outside
// in: a black outline of 40 pixels, a grey rim of 36, the body of 94 in the
// lamp's colour and a white highlight of 7 at its upper left. The 79 pixels
// outside the outline are transparent.
#include <cmath>

#include "assets/draw/picture_files.h"
#include "assets/draw/pictures.h"
#include "runtime/graphics/drawing.h"

namespace {

constexpr int32_t CENTRE = 7;
constexpr int32_t OUTLINE_RADIUS_SQUARED = 53;  // pixels with dx² + dy² <= 53: 177
constexpr int32_t RIM_RADIUS_SQUARED = 41;      // 137
constexpr int32_t BODY_RADIUS_SQUARED = 32;     // 101

void fill_disc(int32_t radius_squared, int32_t colour) {
    for (int32_t dy = -CENTRE; dy <= CENTRE; ++dy) {
        if (dy * dy > radius_squared) continue;
        int32_t half = int32_t(std::sqrt(double(radius_squared - dy * dy)));
        draw_line(CENTRE - half, CENTRE + dy, CENTRE + half, CENTRE + dy, colour);
    }
}

void draw_highlight() {
    const int32_t white = rgb(255, 255, 255);
    draw_line(5, 3, 6, 3, white);
    draw_line(4, 4, 6, 4, white);
    draw_line(4, 5, 4, 6, white);
}

}  // namespace

bool draw_lamp(int32_t image_number, int32_t body_colour) {
    if (!create_image(image_number, 16, 16) || !begin_drawing(image_canvas(image_number))) return false;
    fill_box(0, 0, 16, 16, int32_t(ICON_TRANSPARENT_KEY));
    fill_disc(OUTLINE_RADIUS_SQUARED, rgb(0, 0, 0));
    fill_disc(RIM_RADIUS_SQUARED, rgb(128, 128, 128));
    fill_disc(BODY_RADIUS_SQUARED, body_colour);
    draw_highlight();
    end_drawing();
    return true;
}
