#include <cmath>

#include "app/measure/measure.h"
#include "app/report/report.h"
#include "app/shell/ui.h"
#include "app/shell/app_state.h"
#include "app/shell/gauge_faces.h"
#include "runtime/base/strings.h"

// Sums over the complete periods from the end of the first break to the end
// of the last complete break; the first break does not count. A digit that
// ended with nsi open (an odd count, possible with nsa wired) drops its last
// opening, so the scan never reads past the recorded edges.
static void sum_periods(const int32_t* log, int32_t complete) {
    for (int32_t i = 2; i + 1 < complete; i += 2) {
        app.break_sum_ms += log[i + 1] - log[i];
        app.make_sum_ms += log[i] - log[i - 1];
    }
}

// Frequency in three steps, each rounded to a float before the next.
static float pulse_frequency(int32_t complete) {
    float period_ms = float((app.break_sum_ms + app.make_sum_ms + 0.0) / (complete / 2.0 - 1.0));
    float period_s = float(period_ms / 1000.0);
    return float(1.0 / period_s);
}

void show_readouts(float frequency_hz, int32_t closed_percent) {
    int32_t top = temp_top();
    set_gadget_text(GADGET_FREQ_VALUE, temp_text(float_to_text(frequency_hz, 1)));
    reset_temp(top);
    set_gadget_state(GADGET_FREQ_TRACK, int32_t(std::nearbyint(double(frequency_hz) * 2.0)));
    show_ratio_readout(closed_percent);
}

void evaluate_digit() {
    int32_t edges = app.nsi_edges;
    app.time_base = app.nsi_log[0];
    for (int32_t i = 0; i < edges; ++i) app.nsi_log[i] = int32_t(uint32_t(app.nsi_log[i]) - uint32_t(app.time_base));
    app.digit_evaluated = 1;
    app.nsi_log[edges] = END_MARKER;
    const int32_t complete = edges - edges % 2;  // edges of complete pulses
    sum_periods(app.nsi_log, complete);
    int32_t total = app.break_sum_ms + app.make_sum_ms;
    if (total > 0) {
        app.frequency_hz = pulse_frequency(complete);
        app.closed_percent = int32_t(int64_t(app.make_sum_ms) * 100 / total);  // 64 bits: no overflow on long digits
    } else {
        // No complete period, or all edges within one millisecond: nothing to measure.
        app.frequency_hz = 0.0f;
        app.closed_percent = 0;
    }
    show_readouts(app.frequency_hz, app.closed_percent);
    keep_series_digit();
    draw_digit_strip();
    if (app.series_strips < STRIP_SLOTS) app.series_strips += 1;
    redraw_trend_if_shown();
    app.break_sum_ms = 0;
    app.make_sum_ms = 0;
}
