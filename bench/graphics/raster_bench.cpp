// Rasteriser and BMP writer figures: filling a strip image, drawing its
// grid, and saving the 1400 x 1600 picture against one plain write() of the
// same number of bytes to the same file system (the ratio is the figure
// that matters: the writer should stay within 1.2 of the plain write).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/base/heap.h"
#include "runtime/graphics/bmp_writer.h"
#include "runtime/graphics/images.h"
#include "runtime/graphics/rasteriser.h"

namespace {
// The image library needs only the main heap.
void start_images() {
    static const bool started = [] {
        set_main_heap(create_heap(4096));
        start_image_library();
        return true;
    }();
    (void)started;
}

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

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One plain write() of size bytes into a new (emptied) file.
void plain_write(const std::string& path, const std::vector<char>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::perror("write");
    ::close(fd);
}

// Both in each iteration, alternating, so that both see the same state of
// the file system; the files live in the current folder.
void BM_SaveStripVsPlainWrite(benchmark::State& state) {
    start_images();
    create_image(41, 1400, 1600);
    const std::string saved = "bench_strip.bmp", plain = "bench_plain.bin";
    const std::vector<char> bytes(6720054, 'x');
    double save_total = 0, write_total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!save_image_bmp(41, saved.c_str())) state.SkipWithError("save failed");
        const double save_time = seconds_since(start);
        start = std::chrono::steady_clock::now();
        plain_write(plain, bytes);
        write_total += seconds_since(start);
        save_total += save_time;
        state.SetIterationTime(save_time);
    }
    state.counters["save_ms"] = 1000 * save_total / double(state.iterations());
    state.counters["plain_write_ms"] = 1000 * write_total / double(state.iterations());
    state.counters["ratio"] = save_total / write_total;
    std::remove(saved.c_str());
    std::remove(plain.c_str());
}
BENCHMARK(BM_SaveStripVsPlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
}  // namespace
