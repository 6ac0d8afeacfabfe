// Per-pixel colours of the gradient and custom modes.
#include "runtime/graphics/raster/raster_internal.h"

namespace {
uint8_t lerp_channel(uint32_t from, uint32_t to, int shift, double t) {
    double a = double((from >> shift) & 0xFF), b = double((to >> shift) & 0xFF);
    double value = a + (b - a) * t + 0.5;
    return uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

// All four channels of from..to at t (0 gives from, 1 gives to).
uint32_t lerp_colour(uint32_t from, uint32_t to, double t) {
    uint32_t colour = 0;
    for (int shift = 0; shift < 32; shift += 8) colour |= uint32_t(lerp_channel(from, to, shift, t)) << shift;
    return colour;
}
}  // namespace

// The background colour sits at 0 and the front colour at 1; stops between
// them divide the way into pieces that are interpolated linearly.
uint32_t gradient_colour(const RasterState* state, int32_t x, int32_t y) {
    double t = state->gradient ? state->gradient(state->gradient_context, x, y) : 1.0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    double from_position = 0.0, to_position = 1.0;
    uint32_t from = state->gradient_back, to = state->gradient_front;
    for (int32_t i = 0; i < state->stop_count; ++i) {
        const GradientStop& stop = state->stops[i];
        if (stop.position <= t) {
            from_position = stop.position;
            from = stop.colour;
        } else {
            to_position = stop.position;
            to = stop.colour;
            break;
        }
    }
    double span = to_position - from_position;
    return lerp_colour(from, to, span > 0 ? (t - from_position) / span : 1.0);
}

uint32_t per_pixel_colour(const RasterState* state, int32_t x, int32_t y, uint32_t destination) {
    uint32_t colour = state->gradient_active ? gradient_colour(state, x, y) : state->front.colour;
    if (!state->custom_active) return colour;
    return state->custom ? state->custom(x, y, colour, destination) : destination;  // default: keep what is there
}
