// Drawing one test strip with the runtime's rasteriser, against drawing the
// same strip with QPainter into a QImage (the ratio is the figure).
#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "app/measure/measure.h"
#include "app/report/report.h"
#include "app/shell/app_state.h"
#include "app/shell/main_window.h"
#include "app/shell/resources.h"
#include "platform/tone.h"
#include "runtime/gui/gui.h"
#include "runtime/base/dates.h"
#include "runtime/runtime.h"

namespace {

class SilentTone final : public platform::Tone {
public:
    void play(uint32_t, uint32_t) override {}
};

// The ideal digit 0 in the logs, measured (with date), not as an example.
void fill_logs() {
    for (int32_t i = 0; i < 20; i += 2) {
        app.nsi_log[i] = 50 * i;
        app.nsi_log[i + 1] = 50 * i + 62;
    }
    app.nsi_log[20] = END_MARKER;
    app.nsa_log[1] = app.nsr_log[1] = 980;
    app.nsr_edges = 2;
    app.nsa_missing = 0;
    app.time_base = 0;
    SeriesDigit& d = app.strip_digit;   // what the strip draws: the same digit as kept
    d = SeriesDigit{};
    d.nsi_edges = 20;
    for (int32_t i = 0; i < 20; ++i) d.nsi_ms[i] = app.nsi_log[i];
    d.nsa_edges = d.nsr_edges = 2;
    d.nsa_ms[1] = d.nsr_ms[1] = 980;
    d.wired = RETURN_NSA | RETURN_NSR;
    d.taken = current_date();
}

void BM_DrawDigitStrip(benchmark::State& state) {
    SilentTone tone;
    platform::install_tone(&tone);
    clear_app_state();  // the logs of an earlier run went with its heap
    start_runtime();
    load_resources();
    build_main_window();
    fill_logs();
    for (auto _ : state) {
        app.digit_number = 0;
        draw_digit_strip();
    }
    stop_runtime_no_exit();
    platform::install_tone(nullptr);
}
BENCHMARK(BM_DrawDigitStrip)->Unit(benchmark::kMillisecond);

// A digit 0 as measured: ten pulses of the given break and make.
SeriesDigit measured_zero(int32_t break_ms, int32_t make_ms) {
    SeriesDigit d{};
    d.kept = 1;
    d.nsi_edges = 20;
    for (int32_t pulse = 0, t = 0; pulse < 10; ++pulse, t += break_ms + make_ms) {
        d.nsi_ms[2 * pulse] = t;
        d.nsi_ms[2 * pulse + 1] = t + break_ms;
    }
    d.nsa_back_ms = d.nsr_back_ms = NOT_MEASURED;
    d.lost_edges = -1;
    return d;
}

// The session's trend, drawn after each digit's strip while the view is
// shown: with as many digits as the first argument, in three stretches,
// every tenth digit too slow and every fiftieth not judged. With the second
// argument 1 every digit is judged anew before each drawing, as after the
// norm was changed.
void BM_DrawTrend(benchmark::State& state) {
    clear_app_state();
    start_runtime();
    load_resources();
    build_main_window();
    const auto digits = int32_t(state.range(0));
    for (int32_t i = 0; i < digits; ++i) {
        SessionDigit& d = app.session[i];
        d.digit = measured_zero(60 + (i * 7) % 15, 38 + (i % 10 == 0 ? 20 : 0));
        if (i % 50 == 0) d.digit.timing_notes = TIMING_GAP_NOTED;
        d.stretch = 1 + 3 * i / digits;
        d.mark = i > 0 && d.stretch != app.session[i - 1].stretch ? MARK_ADJUSTED : MARK_NONE;
    }
    app.session_count = digits;
    app.trend_shown = 1;
    const bool anew = state.range(1) != 0;
    for (auto _ : state) {
        if (anew) judge_anew();
        redraw_trend_if_shown();
    }
    stop_runtime_no_exit();
}
BENCHMARK(BM_DrawTrend)->Args({200, 0})->Args({500, 0})->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMillisecond);

void BM_QPainterStrip(benchmark::State& state) {
    start_runtime();  // the application object for fonts
    QFont font("Liberation Sans");
    font.setPixelSize(14);
    font.setBold(true);
    const QColor blue(148, 162, 251), fine(250, 255, 255), black(0, 0, 0);
    for (auto _ : state) {
        QImage image(1400, 150, QImage::Format_RGB888);
        QPainter p(&image);
        p.setFont(font);
        p.fillRect(0, 0, 1400, 150, QColor(177, 255, 255));
        p.setPen(fine);
        for (int x = 0; x <= 1400; x += 10) p.drawLine(x, 0, x, 150);
        for (int y = 10; y <= 140; y += 10) p.drawLine(0, y, 1500, y);
        p.setPen(blue);
        for (int x = 100; x <= 1300; x += 100) p.drawLine(x, 0, x, 150);
        for (int y : {0, 50, 100, 149}) p.drawLine(0, y, 1400, y);
        p.drawLine(0, 0, 0, 150);
        p.drawLine(1399, 0, 1399, 150);
        for (int y : {0, 50, 100}) {
            p.drawText(31, y + 14, "zu");
            p.drawText(31, y + 47, "auf");
        }
        for (int x = 100; x <= 1300; x += 100) p.drawText(x - 10, 149, QString::number(x - 100));
        p.drawText(1375, 149, "ms");
        p.drawText(1255, 114, "12.12.2026  14:05:09");
        p.setPen(black);
        p.drawText(10, 31, "nsi");
        p.drawText(10, 81, "nsr");
        p.drawText(10, 131, "nsa");
        p.drawLine(50, 10, 100, 10);
        for (int i = 0; i < 10; ++i) {
            const int open = 100 + 100 * i, close = open + 62;
            p.drawLine(close, 10, close + 38, 10);
            p.drawLine(open, 40, close - 1, 40);
            p.drawLine(open, 10, open, 40);
            p.drawLine(close, 10, close, 40);
            p.setPen(blue);
            p.drawText(open + 27, 34, QString::number(i + 1));
            p.setPen(black);
        }
        p.drawLine(50, 110, 1080, 110);
        p.drawLine(1080, 110, 1080, 140);
        p.drawLine(1080, 140, 1400, 140);
        p.drawLine(50, 90, 1080, 90);
        p.drawLine(1080, 90, 1080, 60);
        p.drawLine(1080, 60, 1400, 60);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    stop_runtime_no_exit();
}
BENCHMARK(BM_QPainterStrip)->Unit(benchmark::kMillisecond);

}  // namespace
