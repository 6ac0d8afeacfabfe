#include "assets/draw/dial_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double STOP_ANGLE = -30.0;  // the finger stop, between the holes of 0 and 1

struct Vec {
    double x, y;
};

double length(Vec v) { return std::hypot(v.x, v.y); }
double smooth(double edge0, double edge1, double v) {
    double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb scale(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }
Rgb add(Rgb c, double v) { return {c.r + v, c.g + v, c.b + v}; }

Vec hole_centre(int32_t hole) {
    double a = hole_angle_degrees(hole) * std::numbers::pi / 180.0;
    return {DIAL_CENTRE + HOLE_CIRCLE_RADIUS * std::cos(a), DIAL_CENTRE - HOLE_CIRCLE_RADIUS * std::sin(a)};
}

// Distance from p to the nearest hole centre.
double nearest_hole(Vec p, Vec* centre) {
    double best = 1e9;
    for (int32_t hole = 0; hole < 10; ++hole) {
        Vec c = hole_centre(hole);
        double d = length({p.x - c.x, p.y - c.y});
        if (d < best) best = d, *centre = c;
    }
    return best;
}

bool wheel_solid(Vec p) {
    Vec c{};
    double r = length({p.x - DIAL_CENTRE, p.y - DIAL_CENTRE});
    return r <= WHEEL_RADIUS && r > CARD_RADIUS + 3 && nearest_hole(p, &c) > HOLE_RADIUS;
}

// Share of light reaching the plate at p past the wheel, which stands a few
// pixels above it; the light comes from the upper left.
double plate_light(Vec p) {
    double lit = 0;
    for (double d = 1.0; d <= 5.0; d += 1.0) lit += wheel_solid({p.x - d * 0.8, p.y - d}) ? 0.0 : 1.0;
    return 0.55 + 0.45 * lit / 5.0;
}

// The black glossy wheel: a broad sheen towards the light, bevelled edges.
Rgb wheel_colour(Vec p, double r) {
    Rgb base{18, 18, 21};
    double sheen = std::exp(-(std::pow(p.x - 62, 2) + std::pow(p.y - 58, 2)) / 1400.0);
    Rgb c = add(base, 70 * sheen);
    Vec hc{};
    double dh = nearest_hole(p, &hc);
    // Edge bevels catch the light where their face turns towards it.
    double hole_edge = smooth(HOLE_RADIUS + 2.5, HOLE_RADIUS, dh);
    double facing = ((p.x - hc.x) * -0.6 + (p.y - hc.y) * -0.8) / std::max(dh, 1e-6);  // >0: faces the light
    c = add(c, hole_edge * (facing < 0 ? 55 * -facing : -10 * facing));
    double rim = smooth(WHEEL_RADIUS - 3, WHEEL_RADIUS, r);
    double rim_facing = ((p.x - DIAL_CENTRE) * -0.6 + (p.y - DIAL_CENTRE) * -0.8) / std::max(r, 1e-6);
    c = add(c, rim * (rim_facing > 0 ? 60 * rim_facing : 12 * rim_facing));
    return c;
}

Rgb card_colour(Vec p, double r) {
    Rgb paper{238, 235, 224};
    Rgb c = paper;
    double dy = p.y - DIAL_CENTRE;
    if (std::fabs(dy - 6) < 0.6 && std::fabs(p.x - DIAL_CENTRE) < 20) c = {150, 60, 55};  // ruled lines of the card
    if (std::fabs(dy + 8) < 0.5 && std::fabs(p.x - DIAL_CENTRE) < 22) c = {170, 170, 170};
    c = scale(c, 0.92 + 0.08 * (1 - r / CARD_RADIUS) + 0.05 * (-(p.x - DIAL_CENTRE) - dy) / CARD_RADIUS);
    if (r > CARD_RADIUS) {  // the chrome ring that holds the card
        double t = (r - CARD_RADIUS) / 3.0;
        double facing = ((p.x - DIAL_CENTRE) * -0.6 + dy * -0.8) / r;
        c = add(Rgb{150, 152, 156}, 80 * facing * (1 - t) + 30 * std::sin(t * std::numbers::pi));
    }
    return c;
}

// The finger stop: a chrome hook lying over the wheel's rim.
bool stop_contains(Vec p, double* across) {
    double a = STOP_ANGLE * std::numbers::pi / 180.0;
    Vec dir{std::cos(a), -std::sin(a)}, side{std::sin(a), std::cos(a)};
    Vec q{p.x - DIAL_CENTRE, p.y - DIAL_CENTRE};
    double along = q.x * dir.x + q.y * dir.y, off = q.x * side.x + q.y * side.y;
    if (along < 74 || along > 100 || std::fabs(off) > 5.0) return false;
    if (along < 79 && std::hypot(along - 79, off) > 5.0) return false;  // rounded tip
    *across = off / 5.0;
    return true;
}

Rgb stop_colour(double across) {
    double shine = std::exp(-std::pow(across + 0.35, 2) / 0.08);
    return add(Rgb{120, 122, 126}, 120 * shine - 40 * std::max(across, 0.0));
}

// The telephone's black housing around the dial, with the dial's shadow.
Rgb housing_colour(Vec p, double r) {
    double sheen = std::exp(-(std::pow(p.x - 30, 2) + std::pow(p.y - 25, 2)) / 3000.0);
    Rgb c = add(Rgb{28, 27, 26}, 45 * sheen);
    double shadow_r = length({p.x - DIAL_CENTRE - 3, p.y - DIAL_CENTRE - 4});
    return scale(c, 0.55 + 0.45 * smooth(PLATE_RADIUS - 1, PLATE_RADIUS + 7, shadow_r) * smooth(PLATE_RADIUS, PLATE_RADIUS + 3, r));
}

}  // namespace

double hole_angle_degrees(int32_t hole) { return 50.0 + 26.0 * hole; }

Rgb PlateImage::at(double x, double y) const {
    int32_t ix = std::clamp(int32_t(x), 0, size - 1), iy = std::clamp(int32_t(y), 0, size - 1);
    return pixels[size_t(iy) * size_t(size) + size_t(ix)];
}

Rgb dial_scene(const PlateImage& plate, double x, double y) {
    Vec p{x, y};
    double r = length({x - DIAL_CENTRE, y - DIAL_CENTRE});
    double across = 0;
    if (stop_contains(p, &across)) return stop_colour(across);
    if (r > PLATE_RADIUS) return housing_colour(p, r);
    if (r <= CARD_RADIUS + 3) return card_colour(p, r);
    if (wheel_solid(p)) return wheel_colour(p, r);
    // The number plate: under the holes and as a ring outside the wheel.
    Rgb c = scale(plate.at(x, y), plate_light(p));
    double edge = smooth(PLATE_RADIUS - 2.5, PLATE_RADIUS, r);
    return mix(c, Rgb{175, 176, 180}, edge);
}
