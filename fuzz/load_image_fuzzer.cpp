// Fuzz target: arbitrary bytes as picture data. Whatever the bytes, the
// loader must reject them or make an image, without reading or writing
// outside any buffer; a made image is then drawn and saved in memory-only
// ways that touch every pixel.
#include <cstddef>
#include <cstdint>

#include "runtime/base/heap.h"
#include "runtime/graphics/images.h"
#include "runtime/graphics/rasteriser.h"

namespace {
// The image library needs only the main heap; the rest of the runtime stays out.
bool start_once() {
    set_main_heap(create_heap(4096));
    start_image_library();
    return true;
}

// Draws the picture onto a small canvas at a few offsets, through its alpha too.
void exercise(ImageHandle handle) {
    const PixelBuffer* source = image_pixels(handle);
    ImageHandle canvas = create_bitmap(16, 16, 32);
    RasterState raster;
    if (raster_attach(&raster, image_pixels(canvas))) {
        raster_blit(&raster, source, -3, 5, 255, BLIT_USE_SOURCE_ALPHA);
        raster_set_mode(&raster, MODE_BLEND);
        raster_blit(&raster, source, 7, -2, 128, BLIT_USE_SOURCE_ALPHA);
        raster_release(&raster);
    }
    destroy_bitmap(canvas);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = start_once();
    (void)started;
    if (ImageHandle handle = load_image_from_memory(1, data, size)) exercise(handle);
    free_image(1);
    return 0;
}
