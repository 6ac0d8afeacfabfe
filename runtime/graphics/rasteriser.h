// Rasteriser: draws straight into an image's PixelBuffer (see images.h).
//
// An image drawing session holds one RasterState. The state caches the
// applied colours as channel values and, per drawing mode, one writer
// family, so per-pixel work never looks at the mode again. Everything is
// clipped to the image: nothing outside it is ever written, whatever the
// coordinates. Coordinates have y = 0 at the top line; the buffer's rows are
// bottom-up and its pixels are B,G,R(,A). Colours are 0xAABBGGRR.
//
// Typical use: raster_attach, raster_set_mode, raster_apply_colour, then
// boxes, lines, text and blits; raster_release when the session stops.
#pragma once
#include <cstdint>

#include "runtime/graphics/images.h"

// Drawing-mode bits.
constexpr uint32_t MODE_TRANSPARENT = 0x01;        // text background not painted
constexpr uint32_t MODE_XOR = 0x02;
constexpr uint32_t MODE_OUTLINED = 0x04;           // boxes, rounded boxes and ellipses as outlines
constexpr uint32_t MODE_ALPHA_CHANNEL = 0x08;      // write alpha only (32-bit images)
constexpr uint32_t MODE_BLEND = 0x10;              // blend by the colour's alpha, alpha updated
constexpr uint32_t MODE_BLEND_KEEP_ALPHA = 0x20;   // blend by the colour's alpha, alpha kept
constexpr uint32_t MODE_GRADIENT = 0x40;
constexpr uint32_t MODE_CUSTOM = 0x80;
constexpr uint32_t MODE_ALL_CHANNELS = 0x100;      // colour and alpha written (32-bit images)

// Format flags of an image session.
constexpr uint32_t RASTER_FORMAT_IMAGE = 0x8000;
constexpr uint32_t RASTER_FORMAT_32 = 0x40;
constexpr uint32_t RASTER_FORMAT_24 = 0x10;

enum BlitAlpha : int32_t {
    BLIT_IGNORE_SOURCE_ALPHA = 0,
    BLIT_USE_SOURCE_ALPHA = 1,
};

struct RasterState;
using GradientFunction = double (*)(void* context, int32_t x, int32_t y);  // position 0.0 .. 1.0
using CustomFunction = uint32_t (*)(int32_t x, int32_t y, uint32_t colour, uint32_t destination);  // colour to write

// Channel values of an applied colour. The colour channels are multiplied
// by alpha when the mode premultiplies (the blend modes).
struct RasterChannels {
    int32_t red, green, blue;              // as the writers use them
    int32_t raw_red, raw_green, raw_blue;  // never premultiplied
    int32_t alpha, inverse_alpha;          // a and 255 - a
    uint32_t colour;                       // the colour value as applied
};

struct GradientStop {
    double position;
    uint32_t colour;
};

struct RasterWriter;
struct FillSpan;
struct BlockPool;

struct RasterState {
    uint8_t* pixels;          // the image's bottom-up rows
    int32_t row_stride;
    int32_t width;
    int32_t height;
    int32_t bytes_per_pixel;  // 3 or 4
    uint32_t format_flags;    // RASTER_FORMAT_IMAGE | RASTER_FORMAT_32 or RASTER_FORMAT_24
    uint32_t mode;
    bool premultiply;
    bool gradient_active;
    bool custom_active;
    RasterChannels front;     // the applied colour
    RasterChannels back;      // the applied background colour
    const RasterWriter* writer;  // chosen by raster_set_mode
    GradientFunction gradient;
    void* gradient_context;
    CustomFunction custom;
    uint32_t gradient_front;  // the session's front and background colours, for gradients
    uint32_t gradient_back;
    GradientStop* stops;      // ascending by position
    int32_t stop_count;
    int32_t stop_capacity;
    BlockPool* fill_pool;     // flood-fill spans, made on the first flood fill
    FillSpan** row_table;     // per image row, the spans filled so far
};

// --- state -------------------------------------------------------------------
bool raster_attach(RasterState* state, PixelBuffer* target);  // state for a 24- or 32-bit buffer, mode 0, colours 0; false otherwise
void raster_release(RasterState* state);                      // frees flood-fill storage and gradient stops
void raster_set_mode(RasterState* state, uint32_t mode);      // stores the mode, picks the writers, re-applies both colours
void raster_apply_colour(RasterState* state, uint32_t colour);       // colour of boxes, lines, plots and text
void raster_apply_background(RasterState* state, uint32_t colour);   // colour behind opaque text
void raster_set_gradient_colours(RasterState* state, uint32_t front, uint32_t back);  // ends of the gradient
void raster_set_gradient_function(RasterState* state, GradientFunction fn, void* context);  // null restores the default (1.0)
void raster_set_custom_function(RasterState* state, CustomFunction fn);       // null restores the default (keep destination)
bool raster_add_gradient_stop(RasterState* state, double position, uint32_t colour);  // kept in ascending order; false if out of memory
void raster_clear_gradient_stops(RasterState* state);

// --- pixels, runs and shapes (all clipped) -----------------------------------
void raster_plot(RasterState* state, int32_t x, int32_t y);                     // one pixel in the applied colour
void raster_plot_colour(RasterState* state, int32_t x, int32_t y, uint32_t colour);  // one pixel in the given colour
uint32_t raster_read_pixel(const RasterState* state, int32_t x, int32_t y);     // 0xAABBGGRR or 0x00BBGGRR by mode; 0 outside
void raster_hrun(RasterState* state, int32_t x, int32_t y, int32_t n);          // n pixels from (x, y) rightwards
void raster_vrun(RasterState* state, int32_t x, int32_t y, int32_t n);          // n pixels from (x, y) downwards
void raster_box(RasterState* state, int32_t x, int32_t y, int32_t w, int32_t h);   // negative sizes extend left/up; outline in MODE_OUTLINED
void raster_line(RasterState* state, int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // both ends included
void raster_rounded_box(RasterState* state, int32_t x, int32_t y, int32_t w, int32_t h, int32_t rx, int32_t ry);  // w, h >= 0, radii at most half the size
void raster_ellipse(RasterState* state, int32_t x, int32_t y, int32_t rx, int32_t ry);  // centre and radii; radii of 701 or more draw nothing
void raster_flood_fill(RasterState* state, int32_t x, int32_t y, int32_t colour);  // -1: the area of the colour at (x, y); else up to that border colour

// --- text, images ------------------------------------------------------------
// Composites a 24-bit top-down coverage mask (byte b of a pixel = coverage
// of channel b, 0..255) with its column 0 at image column x and row 0 at row
// y. MODE_TRANSPARENT in the mode or in flags leaves the background unpainted.
void raster_text(RasterState* state, const uint8_t* mask, int32_t mask_stride, int32_t x, int32_t y,
                 int32_t width, int32_t height, uint32_t flags);
// Draws a 24- or 32-bit buffer with its top-left corner at (x, y).
void raster_blit(RasterState* state, const PixelBuffer* source, int32_t x, int32_t y, int32_t opacity,
                 BlitAlpha source_alpha);
ImageHandle resample_pixels(const PixelBuffer* source, int32_t width, int32_t height);  // new 32-bit bitmap, Mitchell-Netravali; 0 on failure
ImageHandle scaled_copy(const PixelBuffer* source, int32_t width, int32_t height);      // new bitmap of that size (24 bits from 24, else 32); 0 on failure
