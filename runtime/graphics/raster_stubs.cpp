// Temporary: entry points that are being filled in.
#include "runtime/graphics/image_library.h"
#include "runtime/graphics/rasteriser.h"

// Unlike the full attach, this one accepts a null pixel pointer and does not set a mode, a writer
// or applied channels.
bool raster_attach(RasterState* state, PixelBuffer* target) {
    *state = RasterState{};
    if (!target || (target->depth != 24 && target->depth != 32)) return false;
    state->pixels = target->pixels;
    state->row_stride = target->row_stride;
    state->width = target->width;
    state->height = target->height;
    state->bytes_per_pixel = target->depth / 8;
    state->format_flags = RASTER_FORMAT_IMAGE | (target->depth == 32 ? RASTER_FORMAT_32 : RASTER_FORMAT_24);
    return true;
}
// Frees nothing; this attach allocates no pool, row table or stops.
void raster_release(RasterState*) {}
// Stores the bits as given: all-channels is not masked, and premultiply and the writer are left
// unchanged.
void raster_set_mode(RasterState* state, uint32_t mode) { state->mode = mode; }
// Only the colour word is stored; the channel values stay as the reset left them.
void raster_apply_colour(RasterState* state, uint32_t colour) { state->front.colour = colour; }
void raster_apply_background(RasterState* state, uint32_t colour) { state->back.colour = colour; }
void raster_set_gradient_colours(RasterState*, uint32_t, uint32_t) {}
void raster_set_gradient_function(RasterState*, GradientFunction, void*) {}
void raster_set_custom_function(RasterState*, CustomFunction) {}
// Always reports failure, so callers never see a stop added.
bool raster_add_gradient_stop(RasterState*, double, uint32_t) { return false; }
void raster_clear_gradient_stops(RasterState*) {}
// Drawing calls write nothing to the buffer.
void raster_plot(RasterState*, int32_t, int32_t) {}
void raster_plot_colour(RasterState*, int32_t, int32_t, uint32_t) {}
// Every point reads as 0, the same as a point outside the image in the full version.
uint32_t raster_read_pixel(const RasterState*, int32_t, int32_t) { return 0; }
void raster_hrun(RasterState*, int32_t, int32_t, int32_t) {}
void raster_vrun(RasterState*, int32_t, int32_t, int32_t) {}
void raster_box(RasterState*, int32_t, int32_t, int32_t, int32_t) {}
void raster_line(RasterState*, int32_t, int32_t, int32_t, int32_t) {}
void raster_rounded_box(RasterState*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void raster_ellipse(RasterState*, int32_t, int32_t, int32_t, int32_t) {}
void raster_flood_fill(RasterState*, int32_t, int32_t, int32_t) {}
void raster_text(RasterState*, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t) {}
void raster_blit(RasterState*, const PixelBuffer*, int32_t, int32_t, int32_t, BlitAlpha) {}
// A zero handle is the same result the full resamplers give on unusable input or a failed
// allocation.
ImageHandle resample_pixels(const PixelBuffer*, int32_t, int32_t) { return 0; }
ImageHandle scaled_copy(const PixelBuffer*, int32_t, int32_t) { return 0; }

// The image calls report no alpha and no image, and the draw calls return false.
bool image_has_alpha(ImageHandle) { return false; }
ImageHandle premultiplied_copy(ImageHandle, int32_t) { return 0; }
ImageHandle image_mask(ImageHandle) { return 0; }
bool alpha_draw(PixelBuffer*, int32_t, int32_t, int32_t, int32_t, ImageHandle, int32_t) { return false; }
bool alpha_draw_constant(PixelBuffer*, int32_t, int32_t, int32_t, int32_t, ImageHandle, int32_t) { return false; }
bool software_alpha_blend(PixelBuffer*, int32_t, int32_t, int32_t, int32_t, const PixelBuffer*, int32_t) { return false; }

// The save and write calls return 0 without touching the file name or data.
int32_t save_image_bmp(int32_t, const char*) { return 0; }
int32_t save_image(int32_t, const char*, uint32_t, int32_t, int32_t) { return 0; }
int32_t write_bmp(const char*, const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
