#include "app/report/report_page.h"

#include "app/report/report.h"
#include "app/shell/app_state.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"

// The strip's colours, so the report looks like the strips beside it.
namespace {
constexpr int32_t BACKGROUND = rgb(177, 255, 255);
constexpr int32_t SCALE_BLUE = rgb(148, 162, 251);
constexpr int32_t INK = rgb(0, 0, 0);
constexpr int32_t FAULT_RED = rgb(255, 0, 0);
constexpr int32_t GOOD_GREEN = rgb(0, 140, 0);
constexpr int32_t UNSURE_ORANGE = rgb(200, 110, 0);

// Left edges of the columns at scale 1.
constexpr int32_t COLUMN_SLOT = 8;
constexpr int32_t COLUMN_PULSES = 48;
constexpr int32_t COLUMN_FREQUENCY = 108;
constexpr int32_t COLUMN_CLOSED = 148;
constexpr int32_t COLUMN_PERIODS = 190;
constexpr int32_t COLUMN_BREAKS = 370;
constexpr int32_t COLUMN_NSA = 510;
constexpr int32_t COLUMN_NSR = 620;
constexpr int32_t COLUMN_NOTE = 730;
constexpr int32_t SUMMARY_VERDICT = 560;

struct Page {
    int32_t left, top, scale;
};

void text_at(const Page& page, int32_t x, int32_t y, const char* text, int32_t colour) {
    draw_text(page.left + x * page.scale, page.top + y * page.scale, text, colour);
}

// The text made from the temporary area's position start, drawn, then dropped.
void temp_at(const Page& page, int32_t x, int32_t y, int32_t start, int32_t colour) {
    text_at(page, x, y, temp_text(start), colour);
    reset_temp(start);
}

void append_ms(int32_t ms) {
    if (ms == NOT_MEASURED) append_temp("–");
    else int_to_text(ms);
}

// "a / b", with a dash for a time the digit does not give.
void pair_at(const Page& page, int32_t x, int32_t y, int32_t a, int32_t b, int32_t colour) {
    const int32_t start = temp_top();
    append_ms(a);
    append_temp(" / ");
    append_ms(b);
    temp_at(page, x, y, start, colour);
}

int32_t colour_of(VerdictColour verdict) {
    switch (verdict) {
    case VerdictColour::IN_TOLERANCE: return GOOD_GREEN;
    case VerdictColour::OUT_OF_TOLERANCE: return FAULT_RED;
    default: return UNSURE_ORANGE;
    }
}

int32_t ink_if(int32_t faults, int32_t bits) { return faults & bits ? FAULT_RED : INK; }

void draw_frame_and_title(const Page& page) {
    const int32_t w = REPORT_WIDTH * page.scale, h = REPORT_HEIGHT * page.scale;
    fill_box(page.left, page.top, w, h, BACKGROUND);
    draw_line(page.left, page.top, page.left + w - 1, page.top, SCALE_BLUE);
    draw_line(page.left, page.top + h - 1, page.left + w - 1, page.top + h - 1, SCALE_BLUE);
    draw_line(page.left, page.top, page.left, page.top + h - 1, SCALE_BLUE);
    draw_line(page.left + w - 1, page.top, page.left + w - 1, page.top + h - 1, SCALE_BLUE);
    const int32_t start = temp_top();
    append_temp("Messbericht der Reihe vom ");
    if (temp_text(series_date_text())[0] == '\0') {
        reset_temp(start);
        append_temp("Messbericht der Reihe");
    }
    temp_at(page, COLUMN_SLOT, 4, start, INK);
    text_at(page, COLUMN_NSA, 4, "Norm: 10 Hz (9,1 - 11,1 Hz), nsi 37,5 % zu (23,2 - 47,4 %), nsa und nsr schalten außerhalb des Impulszugs",
            SCALE_BLUE);
    const int32_t y = 20;
    text_at(page, COLUMN_SLOT, y, "Platz", SCALE_BLUE);
    text_at(page, COLUMN_PULSES, y, "Impulse", SCALE_BLUE);
    text_at(page, COLUMN_FREQUENCY, y, "Hz", SCALE_BLUE);
    text_at(page, COLUMN_CLOSED, y, "% zu", SCALE_BLUE);
    text_at(page, COLUMN_PERIODS, y, "Periode ms kürzeste / längste", SCALE_BLUE);
    text_at(page, COLUMN_BREAKS, y, "1. Öffnung / übrige ms", SCALE_BLUE);
    text_at(page, COLUMN_NSA, y, "nsa vor / nach ms", SCALE_BLUE);
    text_at(page, COLUMN_NSR, y, "nsr vor / nach ms", SCALE_BLUE);
    text_at(page, COLUMN_NOTE, y, "Messgüte", SCALE_BLUE);
    text_at(page, REPORT_VERDICT_X, y, "Urteil nach Norm", SCALE_BLUE);
}

void draw_row(const Page& page, const ReportRow& row, int32_t y) {
    int32_t start = temp_top();
    int_to_text(row.slot);
    temp_at(page, COLUMN_SLOT + 8, y, start, FAULT_RED);
    int_to_text(row.pulses);
    append_temp(row.digit >= 0 ? " = " : " = ?");
    if (row.digit >= 0) int_to_text(row.digit);
    temp_at(page, COLUMN_PULSES, y, start, INK);
    text_at(page, COLUMN_FREQUENCY, y, row.frequency_text, ink_if(row.faults, FAULT_TOO_SLOW | FAULT_TOO_FAST));
    text_at(page, COLUMN_CLOSED, y, row.closed_text, ink_if(row.faults, FAULT_CLOSED_SHORT | FAULT_CLOSED_LONG));
    pair_at(page, COLUMN_PERIODS, y, row.shortest_period_ms, row.longest_period_ms, INK);
    if (row.shortest_period_ms != NOT_MEASURED) {
        append_temp("(");
        int_to_text(row.longest_period_ms - row.shortest_period_ms);
        append_temp(")");
        temp_at(page, COLUMN_PERIODS + 72, y, start, INK);
    }
    pair_at(page, COLUMN_BREAKS, y, row.first_break_ms, row.other_breaks_mean_ms, INK);
    pair_at(page, COLUMN_NSA, y, row.nsa_before_ms, row.nsa_after_ms, ink_if(row.faults, FAULT_NSA_LATE | FAULT_NSA_EARLY));
    pair_at(page, COLUMN_NSR, y, row.nsr_before_ms, row.nsr_after_ms, ink_if(row.faults, FAULT_NSR_LATE | FAULT_NSR_EARLY));
    temp_at(page, COLUMN_NOTE, y, timing_note(row), UNSURE_ORANGE);
    temp_at(page, REPORT_VERDICT_X, y, digit_verdict(row.faults), colour_of(verdict_colour(row.faults)));
}

void append_range(float mean, float low, float high, int32_t decimals, const char* unit) {
    float_to_text(mean, decimals);
    append_temp(unit);
    append_temp(" (");
    float_to_text(low, decimals);
    append_temp(" - ");
    float_to_text(high, decimals);
    append_temp(")");
}

void draw_summary(const Page& page, const ReportSummary& summary) {
    draw_line(page.left + 4 * page.scale, page.top + (REPORT_SUMMARY_Y - 3) * page.scale,
              page.left + (REPORT_WIDTH - 5) * page.scale, page.top + (REPORT_SUMMARY_Y - 3) * page.scale, SCALE_BLUE);
    const int32_t start = temp_top();
    if (summary.measured > 0) {
        append_temp("Mittel ");
        append_range(summary.frequency_mean, summary.frequency_low, summary.frequency_high, 1, " Hz");
        append_temp(",  ");
        append_range(summary.closed_mean, summary.closed_low, summary.closed_high, 1, " % zu");
        append_temp(",  ");
    }
    int_to_text(summary.out_of_tolerance);
    append_temp(" von ");
    int_to_text(summary.digits);
    append_temp(summary.digits == 1 ? " Ziffer außer Toleranz" : " Ziffern außer Toleranz");
    temp_at(page, COLUMN_SLOT, REPORT_SUMMARY_Y, start, INK);
    const int32_t colour = summary.digits == 0 ? UNSURE_ORANGE : summary.faults == 0 ? GOOD_GREEN : FAULT_RED;
    temp_at(page, SUMMARY_VERDICT, REPORT_SUMMARY_Y, series_verdict(summary), colour);
}
}  // namespace

void draw_report_page(int32_t left, int32_t top, int32_t scale, int32_t font) {
    const Page page{left, top, scale};
    set_drawing_mode(MODE_TRANSPARENT);
    set_drawing_font(font_handle(font));
    draw_frame_and_title(page);
    const int32_t rows = report_rows();
    for (int32_t i = 0; i < rows; ++i) draw_row(page, report_row(i), REPORT_FIRST_ROW_Y + i * REPORT_ROW_PITCH);
    if (rows == 0)
        text_at(page, COLUMN_PULSES, REPORT_FIRST_ROW_Y, "Noch keine Ziffer gemessen: Prüfung einschalten und die Ziffern 2 bis 0 wählen.",
                SCALE_BLUE);
    draw_summary(page, report_summary());
}
