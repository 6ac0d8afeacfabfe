// Rasteriser state: attaching to a buffer, modes and applied colours.
#include <cstdlib>

#include "runtime/base/block_pool.h"
#include "runtime/base/heap.h"
#include "runtime/graphics/raster/raster_internal.h"

namespace {
// Modes whose writers take the applied colour premultiplied by its alpha; raster_set_mode turns
// premultiplication on only when one of these is set.
constexpr uint32_t PREMULTIPLY_MODES = MODE_BLEND | MODE_BLEND_KEEP_ALPHA;
// Any of these modes cancels premultiplication even when a blend bit is also set, because their
// writers use the channel values unscaled.
constexpr uint32_t NO_PREMULTIPLY_MODES = MODE_XOR | MODE_GRADIENT | MODE_CUSTOM | MODE_ALL_CHANNELS;

// Channel values once per applied colour; the blend writers take them
// premultiplied by the colour's alpha.
RasterChannels channels_of(uint32_t colour, bool premultiply) {
    // Starts zeroed so that every field not set below reads 0.
    RasterChannels c{};
    c.colour = colour;
    c.raw_red = red_of(colour);
    c.raw_green = green_of(colour);
    c.raw_blue = blue_of(colour);
    c.alpha = alpha_of(colour);
    c.inverse_alpha = 255 - c.alpha;
    // With premultiplication each channel is scaled by alpha. For example, red 200 at alpha 128
    // gives red 25600 while raw_red stays 200; without it, red equals raw_red.
    int32_t factor = premultiply ? c.alpha : 1;
    c.red = c.raw_red * factor;
    c.green = c.raw_green * factor;
    c.blue = c.raw_blue * factor;
    return c;
}
}  // namespace

// The whole state is reset first, so on a false return it is left zeroed and holds no buffer.
bool raster_attach(RasterState* state, PixelBuffer* target) {
    *state = RasterState{};
    if (!target || !target->pixels || (target->depth != 24 && target->depth != 32)) return false;
    state->pixels = target->pixels;
    state->row_stride = target->row_stride;
    state->width = target->width;
    state->height = target->height;
    state->bytes_per_pixel = target->depth / 8;
    state->format_flags = RASTER_FORMAT_IMAGE | (target->depth == 32 ? RASTER_FORMAT_32 : RASTER_FORMAT_24);
    raster_set_mode(state, 0);  // applies colour 0 and background 0
    return true;
}

// Each pointer is nulled after it is freed and the stop counts are zeroed, so a second call frees
// nothing twice.
void raster_release(RasterState* state) {
    if (state->fill_pool) destroy_block_pool(state->fill_pool);
    std::free(state->row_table);
    std::free(state->stops);
    state->fill_pool = nullptr;
    state->row_table = nullptr;
    state->stops = nullptr;
    state->stop_count = state->stop_capacity = 0;
}

void raster_set_mode(RasterState* state, uint32_t mode) {
    // All-channels mode clears the alpha and blend bits. On 3-byte images the all-channels bit
    // itself is dropped, and any remaining bits choose the writer.
    if (mode & MODE_ALL_CHANNELS) {
        mode &= ~(MODE_ALPHA_CHANNEL | MODE_BLEND | MODE_BLEND_KEEP_ALPHA);
        if (state->bytes_per_pixel == 3) mode &= ~MODE_ALL_CHANNELS;
    }
    state->mode = mode;
    // Premultiply only when a blend bit is set and no mode from the cancelling list is.
    state->premultiply = (mode & PREMULTIPLY_MODES) && !(mode & NO_PREMULTIPLY_MODES);
    state->gradient_active = mode & MODE_GRADIENT;
    state->custom_active = mode & MODE_CUSTOM;
    state->writer = choose_writer(state);
    // The current colours are applied again so that their channel values follow the new
    // premultiply setting. This must come after premultiply is set.
    raster_apply_colour(state, state->front.colour);
    raster_apply_background(state, state->back.colour);
}

void raster_apply_colour(RasterState* state, uint32_t colour) { state->front = channels_of(colour, state->premultiply); }

void raster_apply_background(RasterState* state, uint32_t colour) {
    state->back = channels_of(colour, state->premultiply);
}

void raster_set_gradient_colours(RasterState* state, uint32_t front, uint32_t back) {
    state->gradient_front = front;
    state->gradient_back = back;
}

void raster_set_gradient_function(RasterState* state, GradientFunction fn, void* context) {
    state->gradient = fn;
    state->gradient_context = context;
}

void raster_set_custom_function(RasterState* state, CustomFunction fn) { state->custom = fn; }

bool raster_add_gradient_stop(RasterState* state, double position, uint32_t colour) {
    // Capacity starts at 8 and doubles. If realloc fails, the old array and count are kept and
    // false is returned.
    if (state->stop_count == state->stop_capacity) {
        int32_t capacity = state->stop_capacity ? state->stop_capacity * 2 : 8;
        auto* grown = static_cast<GradientStop*>(std::realloc(state->stops, size_t(capacity) * sizeof(GradientStop)));
        if (!grown) return false;
        state->stops = grown;
        state->stop_capacity = capacity;
    }
    int32_t at = state->stop_count;
    // Insertion step that keeps stops ascending. A stop equal to an existing position goes after
    // it: adding 0.5 to 0, 0.5, 1 places it at index 2.
    while (at > 0 && state->stops[at - 1].position > position) {  // keep them ascending
        state->stops[at] = state->stops[at - 1];
        --at;
    }
    state->stops[at] = GradientStop{position, colour};
    ++state->stop_count;
    return true;
}

// The array and its capacity are kept for reuse.
void raster_clear_gradient_stops(RasterState* state) { state->stop_count = 0; }

uint32_t raster_read_pixel(const RasterState* state, int32_t x, int32_t y) {
    // Points outside the image read as 0.
    if (!inside(state, x, y)) return 0;
    uint32_t colour = colour_at(state, pixel_address(state, x, y));
    constexpr uint32_t ALPHA_MODES = MODE_ALPHA_CHANNEL | MODE_BLEND | MODE_BLEND_KEEP_ALPHA | MODE_CUSTOM | MODE_ALL_CHANNELS;
    // The alpha byte is returned only for 4-byte images in a mode that uses alpha. Otherwise the
    // top byte is cleared, so 0x80FF0000 reads as 0x00FF0000.
    if (state->bytes_per_pixel == 4 && (state->mode & ALPHA_MODES)) return colour;
    return colour & 0x00FFFFFF;
}
