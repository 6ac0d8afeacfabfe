// The dial photograph as a scene: what lies at any point of the 200 x 200
// picture, lit from the upper left. The photograph samples it several times
// per pixel, so edges come out smooth.
#pragma once
#include <cstdint>
#include <vector>

struct Rgb {
    double r, g, b;
};

// The number plate as drawn with its digits: the colours seen through the
// finger holes, one per pixel, top-down.
struct PlateImage {
    int32_t size;
    std::vector<Rgb> pixels;
    Rgb at(double x, double y) const;  // nearest pixel, clamped
};

constexpr double DIAL_CENTRE = 100.0;
constexpr double HOLE_CIRCLE_RADIUS = 64.0;   // centres of the finger holes
constexpr double HOLE_RADIUS = 12.5;
constexpr double WHEEL_RADIUS = 86.0;
constexpr double PLATE_RADIUS = 95.0;
constexpr double CARD_RADIUS = 33.0;

double hole_angle_degrees(int32_t hole);   // hole 0 is digit 1 ... hole 9 is digit 0; counter-clockwise
Rgb dial_scene(const PlateImage& plate, double x, double y);  // colour at a point of the picture
