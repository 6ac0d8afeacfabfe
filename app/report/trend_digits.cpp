// The session's digits on the trend: the stretches' marks
// (trend_marks.cpp), each stretch's mean, and a point per digit (red out of
// tolerance, hollow when not judged), for any layout.
#include "app/judge/judge.h"
#include "app/report/report.h"
#include "app/report/trend_page.h"
#include "app/report/view_colours.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"


namespace {

// Filled, or hollow for a digit the report does not judge.
void draw_point(const TrendLayout& l, int32_t x, int32_t y, bool hollow, int32_t colour) {
    const int32_t left = x - l.point / 2, top = y - l.point / 2;
    if (!hollow) {
        fill_box(left, top, l.point, l.point, colour);
        return;
    }
    const int32_t right = left + l.point - 1, bottom = top + l.point - 1, s = l.stroke;
    trend_line(left, top + s / 2, right, top + s / 2, colour, s);
    trend_line(left, bottom - s / 2, right, bottom - s / 2, colour, s);
    trend_line(left + s / 2, top, left + s / 2, bottom, colour, s);
    trend_line(right - s / 2, top, right - s / 2, bottom, colour, s);
}

void draw_points(const TrendLayout& l) {
    const int32_t n = app.session_count;
    for (int32_t i = 0; i < n; ++i) {
        const SessionDigit& d = session_digit(i);
        if (d.frequency_centi_hz == NOT_MEASURED) continue;
        const int32_t x = trend_x(l, i, n);
        const bool hollow = !in_means(d);
        draw_point(l, x, trend_frequency_y(l, d.frequency_centi_hz), hollow,
                   !hollow && (d.faults & (FAULT_TOO_SLOW | FAULT_TOO_FAST)) ? FAULT_RED : INK);
        draw_point(l, x, trend_closed_y(l, d.closed_permille), hollow,
                   !hollow && (d.faults & (FAULT_CLOSED_SHORT | FAULT_CLOSED_LONG)) ? FAULT_RED : INK);
    }
}

// Each stretch's mean as a line over its digits.
void draw_means(const TrendLayout& l) {
    const int32_t n = app.session_count, reach = l.point / 2 + l.stroke;
    for (int32_t s = 0, first = 0; s < session_stretches(); ++s) {
        const StretchSummary summary = stretch_summary(s);
        const int32_t last = first + summary.digits - 1;
        if (summary.judged > 0) {
            const int32_t x0 = trend_x(l, first, n) - reach, x1 = trend_x(l, last, n) + reach;
            const int32_t fy = trend_frequency_y(l, summary.frequency_mean * 100.0), cy = trend_closed_y(l, summary.closed_mean * 10.0);
            trend_line(x0, fy, x1, fy, MEAN_ORANGE, l.stroke);
            trend_line(x0, cy, x1, cy, MEAN_ORANGE, l.stroke);
        }
        first = last + 1;
    }
}

}  // namespace

void draw_trend_digits(const TrendLayout& l) {
    draw_trend_marks(l);
    draw_means(l);
    draw_points(l);
}
