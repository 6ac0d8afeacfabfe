#include <cstring>

#include "app/measure/measure.h"
#include "app/report/report.h"
#include "app/session/session_loading.h"
#include "app/shell/app_state.h"

// A loaded session takes the place of the one the program had, as the
// program left it: the session's digits are the trend, the last test's
// digits the series in the report, and that test's last strips stand in
// the slots they were drawn in, the last one in view.
namespace {

void take_series(int32_t test) {
    clear_series();
    for (int32_t i = 0; i < app.session_count; ++i) {
        if (app.session[i].test != test) continue;
        if (app.series_count < SERIES_CAPACITY) app.series[app.series_count++] = app.session[i].digit;
        else app.series_dropped += 1;
    }
}

// A test's k-th digit was drawn in slot k mod 10 (1..10).
void draw_last_strips() {
    const int32_t count = app.series_count;
    if (count == 0) return;
    for (int32_t k = count > STRIP_SLOTS ? count - STRIP_SLOTS : 0; k < count; ++k) draw_strip(k % STRIP_SLOTS + 1, app.series[k]);
    app.digit_number = (count - 1) % STRIP_SLOTS + 1;
    show_strip_slots(app.digit_number);
    show_readouts(app.series[count - 1].frequency_hz, app.series[count - 1].closed_percent);
}

}  // namespace

void show_loaded_session(const LoadedSession& loaded) {
    clear_session();
    const int32_t count = loaded.load.digits < SESSION_CAPACITY ? loaded.load.digits : SESSION_CAPACITY;
    for (int32_t i = 0; i < count; ++i) app.session[i] = loaded.digits[size_t(i)];
    app.session_count = count;
    app.session_tests = loaded.load.tests;
    app.session_mark = loaded.load.pending_mark;
    take_series(loaded.load.tests);
    assign_string(&app.series_port, loaded.load.port);
    judge_anew();
    draw_last_strips();
    if (app.report_shown) show_report_view();
    if (app.trend_shown) draw_trend();
}
