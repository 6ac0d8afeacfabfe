#include "app/measure/strip_length.h"

#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"

namespace {
constexpr int32_t NOTE_RED = rgb(255, 0, 0);
// In the nsa band between its levels, right-aligned at the edge of what
// the window shows without scrolling, like the timing note in the band above.
constexpr int32_t NOTE_Y = 118;
constexpr int32_t NOTE_MARGIN = 10;
constexpr int32_t NOTE_RIGHT = 1260 - NOTE_MARGIN;
}  // namespace

int32_t first_pulse_cut(const int32_t* e, int32_t entries) {
    for (int32_t open = 0; open < entries && e[open] != END_MARKER; open += 2) {
        const int32_t close = open + 1;
        const bool closes_on_strip = close < entries && e[close] != END_MARKER && e[close] <= STRIP_SHOWN_MS;
        if (e[open] > STRIP_SHOWN_MS || !closes_on_strip) return open / 2 + 1;
    }
    return 0;
}

// "Ziffer länger als der Streifen: ab Impuls 10 abgeschnitten". A digit that
// ended with nsi open has its last pulse cut by its own end, not by the
// strip: it says so only when the strip's end comes first.
void draw_length_note(const SeriesDigit& digit) {
    if (app.ideal_mode == 1) return;
    int32_t log[NSI_LOG_ENTRIES] = {};
    const int32_t edges = digit.nsi_edges < NSI_LOG_ENTRIES - 1 ? digit.nsi_edges : NSI_LOG_ENTRIES - 1;
    for (int32_t i = 0; i < edges; ++i) log[i] = digit.nsi_ms[i];
    log[edges] = END_MARKER;
    const int32_t cut = first_pulse_cut(log, edges + 1);
    if (cut == 0) return;
    const int32_t open = 2 * (cut - 1);
    if (log[open + 1] == END_MARKER && log[open] <= STRIP_SHOWN_MS) return;
    const int32_t top = append_temp(Text::tr("Ziffer länger als der Streifen: ab Impuls "));
    int_to_text(cut);
    append_temp(Text::tr(" abgeschnitten"));
    const int32_t width = text_extent(temp_text(top));
    int32_t x = NOTE_RIGHT - width;
    if (digit.nsa_back_ms != NOT_MEASURED) {   // clear of nsa's step back to rest
        const int32_t step_x = digit.nsa_back_ms + 100;
        if (step_x >= x - NOTE_MARGIN && step_x < NOTE_RIGHT + NOTE_MARGIN) x = step_x - NOTE_MARGIN - width;
    }
    draw_text(x, NOTE_Y, temp_text(top), NOTE_RED);
    reset_temp(top);
}
