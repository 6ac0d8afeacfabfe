// Drawing into images: a label of text, and a whole test strip's worth of
// grid lines and labels on a 1400 x 150 image.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/graphics/drawing.h"
#include "runtime/runtime.h"

namespace {

constexpr int32_t STRIP = 31;

struct Runtime {
    Runtime() { start_runtime(); }
    ~Runtime() { stop_runtime_no_exit(); }
};

void draw_strip_like() {
    if (!begin_drawing(image_canvas(STRIP))) return;
    set_drawing_mode(MODE_TRANSPARENT);
    fill_box(0, 0, 1400, 150, 0xFFFFB1);
    for (int32_t x = 0; x <= 1400; x += 10) draw_line(x, 0, x, 150, 0xFFFFFA);
    for (int32_t y = 10; y <= 140; y += 10) draw_line(0, y, 1500, y, 0xFFFFFA);
    for (int32_t x = 100; x <= 1300; x += 100) {
        draw_line(x, 0, x, 150, 0xFBA294);
        draw_text(x - 10, 135, std::to_string(x - 100).c_str(), 0xFBA294);
    }
    for (int32_t y = 0; y <= 100; y += 50) {
        draw_text(31, y, "zu", 0xFBA294);
        draw_text(31, y + 33, "auf", 0xFBA294);
    }
    draw_text(1255, 100, "07.03.2009  14:05:09", 0xFBA294);
    end_drawing();
}

void BM_TextLabel(benchmark::State& state) {
    Runtime runtime;
    create_image(STRIP, 1400, 150);
    begin_drawing(image_canvas(STRIP));
    set_drawing_mode(MODE_TRANSPARENT);
    for (auto _ : state) benchmark::DoNotOptimize(draw_text(150, 68, "- kein nsr extra angeschlossen -", 0xFBA294));
    end_drawing();
}
BENCHMARK(BM_TextLabel);

void BM_StripGridAndLabels(benchmark::State& state) {
    Runtime runtime;
    create_image(STRIP, 1400, 150);
    for (auto _ : state) draw_strip_like();
}
BENCHMARK(BM_StripGridAndLabels)->Unit(benchmark::kMicrosecond);

void BM_SessionBeginAndEnd(benchmark::State& state) {
    Runtime runtime;
    create_image(STRIP, 1400, 150);
    for (auto _ : state) {
        benchmark::DoNotOptimize(begin_drawing(image_canvas(STRIP)));
        end_drawing();
    }
}
BENCHMARK(BM_SessionBeginAndEnd);

}  // namespace
