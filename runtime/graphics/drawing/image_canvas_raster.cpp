// Image session slots that the rasteriser carries out directly.
#include "runtime/graphics/drawing/image_canvas.h"

namespace {

// The RasterState lives inside the ImageCanvas that begins the session block, so every slot here
// reaches the rasteriser through it.
RasterState* raster_of(DrawingSession* session) { return &image_canvas_of(session)->raster; }

// Gradients run between the session's front and background colours, which
// set_front_colour and set_back_colour change without telling the output.
RasterState* shape_raster(DrawingSession* session) {
    RasterState* raster = raster_of(session);
    // A gradient only takes effect when a shape is drawn, so the colours are refreshed just then,
    // and only while a gradient is active.
    if (raster->gradient_active)
        raster_set_gradient_colours(raster, uint32_t(session->front_colour), uint32_t(session->back_colour));
    return raster;
}

// The cast keeps the 0xAABBGGRR bit pattern: a front colour of int32_t(0xFFFFFFFF), stored as -1,
// reaches the rasteriser as 0xFFFFFFFF again.
void apply_back(DrawingSession* s, int32_t colour) { raster_apply_background(raster_of(s), uint32_t(colour)); }
void apply_front(DrawingSession* s, int32_t colour) { raster_apply_colour(raster_of(s), uint32_t(colour)); }
void set_mode(DrawingSession* s, int32_t mode) { raster_set_mode(raster_of(s), uint32_t(mode)); }

// Every shape slot goes through shape_raster so a gradient uses the session's current colours.
void box(DrawingSession* s, int32_t x, int32_t y, int32_t w, int32_t h) { raster_box(shape_raster(s), x, y, w, h); }

void rounded_box(DrawingSession* s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t rx, int32_t ry) {
    raster_rounded_box(shape_raster(s), x, y, w, h, rx, ry);
}

void ellipse(DrawingSession* s, int32_t x, int32_t y, int32_t rx, int32_t ry) {
    raster_ellipse(shape_raster(s), x, y, rx, ry);
}

void flood_fill(DrawingSession* s, int32_t x, int32_t y, int32_t colour) {
    raster_flood_fill(shape_raster(s), x, y, colour);
}

void line(DrawingSession* s, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    raster_line(shape_raster(s), x1, y1, x2, y2);
}

void plot(DrawingSession* s, int32_t x, int32_t y) { raster_plot(shape_raster(s), x, y); }

void plot_colour(DrawingSession* s, int32_t x, int32_t y, int32_t colour) {
    raster_plot_colour(shape_raster(s), x, y, uint32_t(colour));
}

// Reading a pixel needs no gradient colours, so it skips shape_raster.
int32_t read_pixel(DrawingSession* s, int32_t x, int32_t y) { return int32_t(raster_read_pixel(raster_of(s), x, y)); }

}  // namespace

// Eleven slots are filled here; the text and picture fillers and image_ops supply the rest.
void fill_image_raster_slots(DrawingOps& ops) {
    ops.apply_back_colour = apply_back;
    ops.box = box;
    ops.rounded_box = rounded_box;
    ops.set_mode = set_mode;
    ops.ellipse = ellipse;
    ops.flood_fill = flood_fill;
    ops.apply_colour = apply_front;
    ops.line = line;
    ops.plot = plot;
    ops.plot_colour = plot_colour;
    ops.read_pixel = read_pixel;
}
