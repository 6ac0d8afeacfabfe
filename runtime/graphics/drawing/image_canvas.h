// Inside the graphics library: the image output of drawing sessions. The
// session block is the common DrawingSession followed by this output's part;
// the rasteriser draws the shapes, the text service renders text into the
// TextMask, and the rasteriser composites it.
#pragma once
#include "platform/text_service.h"
#include "runtime/graphics/drawing.h"
#include "runtime/graphics/rasteriser.h"

struct ImageCanvas {
    DrawingSession common;         // first: a DrawingSession* is an ImageCanvas*
    int32_t image_number;          // the target image, checked again at start
    ImageHandle image;
    RasterState raster;            // pixels, stride, format flags, mode, colours
    bool text_ready;               // between start and stop: text can be drawn
    platform::TextFont* font;      // the selected font
    int32_t overhang;              // its italic overhang
    uint8_t* mask;                 // TextMask: 24-bit top-down, as wide as the image
    int32_t mask_height;
    int32_t mask_stride;
};

constexpr int32_t TEXT_MASK_MIN_HEIGHT = 50;
constexpr int32_t TEXT_MASK_MARGIN = 20;  // rows beyond the font's cell height

inline ImageCanvas* image_canvas_of(DrawingSession* session) { return reinterpret_cast<ImageCanvas*>(session); }

void fill_image_raster_slots(DrawingOps& ops);  // slots 0, 1, 2, 8, 14, 15, 16, 18, 19, 20, 21
void fill_image_text_slots(DrawingOps& ops);    // slots 4, 12, 13, 24, 25
void fill_image_picture_slots(DrawingOps& ops); // slots 9, 10, 11, 17
void free_text_mask(ImageCanvas* canvas);
void draw_rotated_text(DrawingSession* session, int32_t x, int32_t y, const char* text, int32_t angle);  // slot 13
