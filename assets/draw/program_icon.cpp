// The program icon: a small white finger wheel, ten holes round a hub, on a
// black rounded patch; the rest of the 32 x 32 square is transparent.
#include <cmath>
#include <numbers>

#include "assets/draw/picture_files.h"
#include "assets/draw/pictures.h"
#include "runtime/graphics/drawing.h"

namespace {

void draw_ring(int32_t radius, int32_t colour) {
    DrawingSession* session = current_drawing();
    set_drawing_mode(MODE_OUTLINED);
    fill_box(0, 0, 0, 0, colour);  // applies the colour for the ellipse slot
    session->ops.ellipse(session, 16, 16, radius, radius);
    set_drawing_mode(0);
}

}  // namespace

bool draw_program_icon(int32_t image_number) {
    if (!create_image(image_number, 32, 32) || !begin_drawing(image_canvas(image_number))) return false;
    const int32_t white = rgb(255, 255, 255);
    fill_box(0, 0, 32, 32, int32_t(ICON_TRANSPARENT_KEY));
    draw_rounded_box(2, 2, 29, 29, 7, 7, rgb(0, 0, 0));
    draw_ring(12, white);
    fill_box(14, 14, 5, 5, white);  // the hub
    for (int32_t hole = 0; hole < 10; ++hole) {
        double angle = (60.0 + 27.0 * hole) * std::numbers::pi / 180.0;
        int32_t x = 16 + int32_t(std::lround(8.0 * std::cos(angle))), y = 16 - int32_t(std::lround(8.0 * std::sin(angle)));
        fill_box(x - 1, y - 1, 2, 2, white);
    }
    draw_line(24, 22, 27, 25, white);  // the finger stop
    end_drawing();
    return true;
}
