// Where a stretch begins: a line between its first digit and the last of
// the one before, and a label above the plot at each stretch's start.
#include <utility>

#include "app/report/report.h"
#include "app/report/trend_page.h"
#include "app/report/view_colours.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"

namespace {

constexpr int32_t LABELS_MAX = 64;   // labels measured at once; of more stretches the newest keep theirs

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

// Halfway between a stretch's first digit and the digit before; the first
// stretch's label stands at the plot's start.
int32_t mark_x(const TrendLayout& l, int32_t i, int32_t n) {
    return i > 0 ? (trend_x(l, i - 1, n) + trend_x(l, i, n)) / 2 : l.left - l.point;
}

bool begins_stretch(int32_t i) { return i == 0 || app.session[i].stretch != app.session[i - 1].stretch; }

}  // namespace

// Labels at each stretch's start, the first stretch's too when there are more.
void draw_trend_marks(const TrendLayout& l) {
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

