// The trend's words: its title and legend, each stretch's figures, and
// which stretches' figures fit the room below the plot.
#include <cmath>

#include "app/report/report.h"
#include "app/report/report_cells.h"
#include "app/report/trend_page.h"
#include "app/report/view_colours.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"

namespace {

constexpr int32_t STRETCHES_TRIED = 200;   // more figures than any block holds: the search for the first shown starts here

int32_t rounded_times(double value, int32_t factor) { return int32_t(std::lround(value * factor)); }

// Item -1 is the note on the stretches left out, items 0.. the stretches.
int32_t item_text(int32_t item, int32_t first) {
    return item < 0 ? stretches_left_out_text(first) : stretch_text(stretch_summary(item));
}

// Lays the note and the figures from first on out in the block, drawing
// them when asked; returns the lines they need.
int32_t lay_out(const StretchBlock& b, int32_t first, bool draw) {
    const int32_t stretches = session_stretches();
    int32_t x = b.x, line = 0;
    for (int32_t item = first > 0 ? -1 : first; item < stretches; item = item < 0 ? first : item + 1) {
        const int32_t start = item_text(item, first);
        const int32_t width = text_extent(temp_text(start));
        if (x > b.x && (!b.flow || x + width > b.x + b.width)) {
            x = b.x;
            line += 1;
        }
        if (draw && line < b.lines) draw_text(x, b.y + line * b.pitch, temp_text(start), item < 0 ? LABEL_BLUE : INK);
        x += width + b.gap;
        reset_temp(start);
    }
    return line + 1;
}

}  // namespace

int32_t stretch_block_lines(const StretchBlock& block, int32_t first) { return lay_out(block, first, false); }

// Fewer figures never need more lines once the note stands before them, so
// the first that fits is found by halving, a few lay-outs however many stretches.
int32_t first_stretch_shown(const StretchBlock& block) {
    const int32_t stretches = session_stretches();
    if (stretches <= 1 || lay_out(block, 0, false) <= block.lines) return 0;
    int32_t fits = stretches - 1, too_many = stretches > STRETCHES_TRIED ? stretches - STRETCHES_TRIED : 0;
    while (fits - too_many > 1) {
        const int32_t middle = (fits + too_many) / 2;
        (lay_out(block, middle, false) <= block.lines ? fits : too_many) = middle;
    }
    return fits;
}

void draw_stretch_block(const StretchBlock& block) {
    if (session_stretches() > 0) lay_out(block, first_stretch_shown(block), true);
}

int32_t stretches_left_out_text(int32_t first_shown) {
    const int32_t start = append_temp(first_shown == 1 ? Text::tr("Abschnitt ") : Text::tr("Abschnitte 1 bis "));
    int_to_text(first_shown);
    append_temp(Text::tr(": im Ausdruck und in der CSV"));
    return start;
}

// A stretch of a single judged digit has no spread to give.
int32_t stretch_text(const StretchSummary& stretch) {
    const int32_t start = append_temp(Text::tr("Abschnitt "));
    int_to_text(stretch.stretch);
    append_temp(stretch.mark == MARK_ADJUSTED ? Text::tr(" (justiert): ") : ": ");
    if (stretch.judged > 0) {
        const bool spread = stretch.judged > 1;
        decimal_text(rounded_times(stretch.frequency_mean, 100), 100);
        append_temp(spread ? Text::tr(" Hz ± ") : Text::tr(" Hz"));
        if (spread) decimal_text(rounded_times(stretch.frequency_spread, 100), 100);
        append_temp(", ");
        decimal_text(rounded_times(shown_share_percent(stretch.closed_mean), 10), 10);
        append_temp(spread ? Text::tr(" % zu ± ") : Text::tr(" % zu"));
        if (spread) decimal_text(rounded_times(stretch.closed_spread, 10), 10);
        append_temp(", ");
    }
    int_to_text(stretch.digits);
    append_temp(stretch.digits == 1 ? Text::tr(" Ziffer") : Text::tr(" Ziffern"));
    if (stretch.judged < stretch.digits) {
        append_temp(", ");
        int_to_text(stretch.digits - stretch.judged);
        append_temp(Text::tr(" nicht im Mittel"));
    }
    return start;
}

int32_t trend_title_text() {
    const int32_t start = append_temp(Text::tr("Verlauf der Sitzung: "));
    int_to_text(app.session_count);
    append_temp(app.session_count == 1 ? Text::tr(" Ziffer") : Text::tr(" Ziffern"));
    append_temp(", ");
    int_to_text(session_stretches());
    append_temp(session_stretches() == 1 ? Text::tr(" Abschnitt") : Text::tr(" Abschnitte"));
    if (app.session_dropped > 0) {
        append_temp(", ");
        int_to_text(app.session_dropped);
        append_temp(Text::tr(" weitere nicht aufgenommen (Sitzung voll)"));
    }
    return start;
}

int32_t trend_legend_text() {
    const int32_t start = append_temp(Text::tr("grün: Toleranz, Linie: Sollwert nach Norm "));
    append_temp(chosen_norm().name);
    return start;
}
