// The dial photograph: the number plate with its digits is drawn first,
// then every pixel of the finger wheel, the card, the finger stop and the
// housing is sampled from the scene, four by four per pixel, with a little
// film grain, and plotted over it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/draw/dial_scene.h"
#include "assets/draw/pictures.h"
#include "runtime/graphics/drawing.h"

namespace {

constexpr int32_t SIZE = 200;
constexpr int32_t SAMPLES = 4;
constexpr int32_t DIGIT_FONT = 10;

void draw_digits() {
    load_font(DIGIT_FONT, "Liberation Sans", 12, FONT_BOLD);
    set_drawing_font(font_handle(DIGIT_FONT));
    for (int32_t hole = 0; hole < 10; ++hole) {
        char digit[2] = {char('0' + (hole + 1) % 10), 0};
        double a = hole_angle_degrees(hole) * std::numbers::pi / 180.0;
        int32_t x = int32_t(std::lround(DIAL_CENTRE + HOLE_CIRCLE_RADIUS * std::cos(a)));
        int32_t y = int32_t(std::lround(DIAL_CENTRE - HOLE_CIRCLE_RADIUS * std::sin(a)));
        DrawingSession* session = current_drawing();
        int32_t width = session->ops.text_width(session, digit), height = session->ops.text_height(session, digit);
        draw_text(x - width / 2, y - height / 2, digit, rgb(20, 20, 20));
    }
    set_drawing_font(FONT_SYSTEM);
    free_font(DIGIT_FONT);
}

PlateImage read_plate() {
    PlateImage plate{SIZE, std::vector<Rgb>(size_t(SIZE) * SIZE)};
    DrawingSession* session = current_drawing();
    for (int32_t y = 0; y < SIZE; ++y)
        for (int32_t x = 0; x < SIZE; ++x) {
            uint32_t c = uint32_t(session->ops.read_pixel(session, x, y));
            plate.pixels[size_t(y) * SIZE + size_t(x)] = {double(c & 0xFF), double(c >> 8 & 0xFF), double(c >> 16 & 0xFF)};
        }
    return plate;
}

// Deterministic grain: a hash of the pixel position, -1 .. 1.
double grain(int32_t x, int32_t y) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return double(h & 0xFFFF) / 32767.5 - 1.0;
}

int32_t channel(double v) { return int32_t(std::lround(std::clamp(v, 0.0, 255.0))); }

void plot_scene(const PlateImage& plate) {
    DrawingSession* session = current_drawing();
    for (int32_t y = 0; y < SIZE; ++y)
        for (int32_t x = 0; x < SIZE; ++x) {
            Rgb sum{0, 0, 0};
            for (int32_t sy = 0; sy < SAMPLES; ++sy)
                for (int32_t sx = 0; sx < SAMPLES; ++sx) {
                    Rgb c = dial_scene(plate, x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            double n = SAMPLES * SAMPLES, g = 3.0 * grain(x, y);
            session->ops.plot_colour(session, x, y, rgb(channel(sum.r / n + g), channel(sum.g / n + g), channel(sum.b / n + g)));
        }
}

}  // namespace

bool draw_dial_photo(int32_t image_number) {
    if (!create_image(image_number, SIZE, SIZE) || !begin_drawing(image_canvas(image_number))) return false;
    set_drawing_mode(MODE_TRANSPARENT);
    fill_box(0, 0, SIZE, SIZE, rgb(233, 228, 212));  // the number plate's paper
    draw_digits();
    PlateImage plate = read_plate();
    plot_scene(plate);
    end_drawing();
    return true;
}
