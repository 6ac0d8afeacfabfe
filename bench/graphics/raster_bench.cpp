// Rasteriser figures: filling a strip image and drawing its grid.
#include <benchmark/benchmark.h>

#include "bench/graphics/start_images.h"
#include "runtime/graphics/images.h"
#include "runtime/graphics/rasteriser.h"

namespace {
void BM_FillStrip(benchmark::State& state) {
    start_images();
    create_image(31, 1400, 150);
    RasterState raster;
    raster_attach(&raster, image_pixels(image_handle(31)));
    uint32_t colour = 0;
    for (auto _ : state) {
        raster_apply_colour(&raster, colour++);
        raster_box(&raster, 0, 0, 1400, 150);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1400 * 150 * 3);
    raster_release(&raster);
}
BENCHMARK(BM_FillStrip)->Unit(benchmark::kMicrosecond);

// 140 vertical lines every 10 columns and 40 horizontal ones: 180 grid lines.
void BM_GridLines(benchmark::State& state) {
    start_images();
    create_image(32, 1400, 150);
    RasterState raster;
    raster_attach(&raster, image_pixels(image_handle(32)));
    raster_set_mode(&raster, MODE_TRANSPARENT);
    raster_apply_colour(&raster, 0x00C0C0C0);
    for (auto _ : state) {
        for (int32_t x = 0; x < 1400; x += 10) raster_line(&raster, x, 0, x, 150);
        for (int32_t i = 0; i < 40; ++i) raster_line(&raster, 0, i * 150 / 40, 1400, i * 150 / 40);
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = 180;
    raster_release(&raster);
}
BENCHMARK(BM_GridLines)->Unit(benchmark::kMicrosecond);
}  // namespace
