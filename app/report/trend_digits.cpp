// The session's digits on the trend: a line where a stretch begins with its
// label, each stretch's mean, and a point per digit (red out of tolerance,
// hollow when not judged), for any layout.
#include "app/judge/judge.h"
#include "app/report/report.h"
#include "app/report/trend_page.h"
#include "app/report/view_colours.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"

#include <utility>

namespace {

constexpr int32_t LABELS_MAX = 64;   // labels measured at once; the newest of more stretches keep theirs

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

// "2 Justiert" or "2 Prüfung": the stretch's number and what began it.
int32_t label_text(int32_t stretch, int32_t mark, bool worded) {
    const int32_t start = temp_top();
    int_to_text(stretch);
    if (worded) {
        append_temp(" ");
        append_temp(mark == MARK_ADJUSTED ? Text::tr("Justiert") : Text::tr("Prüfung"));
    }
    return start;
}

// A line between the last digit of a stretch and the first of the next;
// labels at each stretch's start, the first stretch's too when there are more.
int32_t mark_x(const TrendLayout& l, int32_t i, int32_t n) {
    return i > 0 ? (trend_x(l, i - 1, n) + trend_x(l, i, n)) / 2 : l.left - l.point;
}

bool begins_stretch(int32_t i) { return i == 0 || app.session[i].stretch != app.session[i - 1].stretch; }

void draw_marks(const TrendLayout& l) {
    const int32_t n = app.session_count;
    for (int32_t i = 1; i < n; ++i)
        if (begins_stretch(i))
            trend_line(mark_x(l, i, n), l.frequency_top - 2 * l.stroke, mark_x(l, i, n), l.closed_bottom, MARK_BLUE, l.stroke);
    if (session_stretches() < 2) return;
    int32_t x[LABELS_MAX], worded[LABELS_MAX], bare[LABELS_MAX], stretch[LABELS_MAX], mark[LABELS_MAX], count = 0;
    // The newest starts first, so that the labels measured are the newest ones.
    for (int32_t i = n - 1; i >= 0 && count < LABELS_MAX; --i) {
        if (!begins_stretch(i)) continue;
        x[count] = mark_x(l, i, n) + 2 * l.stroke, stretch[count] = app.session[i].stretch, mark[count] = app.session[i].mark;
        const int32_t top = label_text(stretch[count], mark[count], true);
        worded[count] = text_extent(temp_text(top));
        reset_temp(top);
        bare[count] = text_extent(temp_text(label_text(stretch[count], mark[count], false)));
        reset_temp(top);
        count += 1;
    }
    // Placed from left to right: the lists turned round.
    for (int32_t a = 0, b = count - 1; a < b; ++a, --b)
        for (int32_t* list : {x, worded, bare, stretch, mark}) std::swap(list[a], list[b]);
    MarkLabel labels[LABELS_MAX];
    place_mark_labels(x, worded, bare, count, 3 * l.stroke + l.point, l.x + l.width - l.point, labels);
    for (int32_t k = 0; k < count; ++k) {
        if (labels[k].width == 0) continue;
        const int32_t top = label_text(stretch[k], mark[k], labels[k].worded);
        draw_text(labels[k].x, l.label_y, temp_text(top), MARK_BLUE);
        reset_temp(top);
    }
}

}  // namespace

// From the right: each label may reach to the next one drawn, so a label
// left out gives its room to the one before it, and the newest are kept.
void place_mark_labels(const int32_t* x, const int32_t* worded, const int32_t* bare, int32_t count, int32_t gap,
                       int32_t right, MarkLabel* labels) {
    int32_t limit = right;
    for (int32_t k = count - 1; k >= 0; --k) {
        const int32_t room = limit - x[k];
        labels[k] = {x[k], 0, false};
        if (worded[k] <= room) labels[k] = {x[k], worded[k], true};
        else if (bare[k] <= room) labels[k] = {x[k], bare[k], false};
        if (labels[k].width > 0) limit = x[k] - gap;
    }
}

void draw_trend_digits(const TrendLayout& l) {
    draw_marks(l);
    draw_means(l);
    draw_points(l);
}
