#include "app/report/report_cells.h"

#include <algorithm>
#include <cstring>

#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"

namespace {

constexpr const char* HEADINGS[REPORT_COLUMNS] = {
    QT_TRANSLATE_NOOP("Text", "Nr."), QT_TRANSLATE_NOOP("Text", "Impulse"), QT_TRANSLATE_NOOP("Text", "Hz"), QT_TRANSLATE_NOOP("Text", "% zu"), QT_TRANSLATE_NOOP("Text", "Periode ms (min - max)"), QT_TRANSLATE_NOOP("Text", "1. Periode"), QT_TRANSLATE_NOOP("Text", "Öffnung 1. / übrige"), QT_TRANSLATE_NOOP("Text", "nsa vor / nach ms"),
    QT_TRANSLATE_NOOP("Text", "nsr vor / nach ms"),
};
// On paper, where the text is larger than the columns' room allows for those.
constexpr const char* SHORT_HEADINGS[REPORT_COLUMNS] = {
    QT_TRANSLATE_NOOP("Text", "Nr."), QT_TRANSLATE_NOOP("Text", "Impulse"), QT_TRANSLATE_NOOP("Text", "Hz"), QT_TRANSLATE_NOOP("Text", "% zu"), QT_TRANSLATE_NOOP("Text", "Periode ms (min-max)"), QT_TRANSLATE_NOOP("Text", "1. Per."), QT_TRANSLATE_NOOP("Text", "Öffn. 1./übr."), QT_TRANSLATE_NOOP("Text", "nsa vor/nach"), QT_TRANSLATE_NOOP("Text", "nsr vor/nach"),
};

constexpr int32_t COLUMN_FAULTS[REPORT_COLUMNS] = {
    0,
    FAULT_TOO_MANY | FAULT_NSI_OPEN | FAULT_BOUNCE,
    FAULT_TOO_SLOW | FAULT_TOO_FAST,
    FAULT_CLOSED_SHORT | FAULT_CLOSED_LONG,
    FAULT_TOO_SLOW | FAULT_TOO_FAST | FAULT_IRREGULAR,
    FAULT_SLOW_START | FAULT_FAST_START,
    0,
    FAULT_NSA_LATE | FAULT_NSA_EARLY | FAULT_NSA_NOT_BACK | FAULT_NSA_BACK_LATE,
    FAULT_NSR_LATE | FAULT_NSR_EARLY | FAULT_NSR_NOT_BACK | FAULT_NSR_BACK_LATE,
};

void append_ms(int32_t ms) {
    if (ms == NOT_MEASURED) append_temp("–");
    else int_to_text(ms);
}

// "a / b", with a dash for a time the digit does not give.
void append_pair(int32_t a, int32_t b) {
    append_ms(a);
    append_temp(" / ");
    append_ms(b);
}

void append_periods(const ReportRow& row) {
    const int32_t start = decimal_text(row.shown_mean_period_tenths_ms, 10);
    if (row.shortest_period_ms == NOT_MEASURED) return;
    append_temp(temp_text(start)[0] != '\0' ? " (" : "(");
    int_to_text(row.shortest_period_ms);
    append_temp(" - ");
    int_to_text(row.longest_period_ms);
    append_temp(")");
}

constexpr size_t LINE_BYTES = 1024;

void take_line(char* line, const char* text, size_t length) {
    length = std::min(length, LINE_BYTES - 1);
    std::memcpy(line, text, length);
    line[length] = '\0';
}

}  // namespace

const char* column_heading(int32_t column, bool short_form) {
    if (column < 0 || column >= REPORT_COLUMNS) return "";
    return Text::tr(short_form ? SHORT_HEADINGS[column] : HEADINGS[column]);
}

int32_t column_faults(int32_t column) { return column >= 0 && column < REPORT_COLUMNS ? COLUMN_FAULTS[column] : 0; }

int32_t column_text(int32_t column, const ReportRow& row) {
    const int32_t start = append_temp("");
    switch (column) {
    case COLUMN_NUMBER_CELL: int_to_text(row.number); break;
    case COLUMN_PULSES_CELL:
        int_to_text(row.pulses);
        append_temp(row.digit >= 0 ? " = " : " = ?");
        if (row.digit >= 0) int_to_text(row.digit);
        break;
    case COLUMN_FREQUENCY_CELL: decimal_text(row.shown_frequency_centi_hz, 100); break;
    case COLUMN_CLOSED_CELL: decimal_text(shown_share_permille(row.shown_closed_permille), 10); break;
    case COLUMN_PERIODS_CELL: append_periods(row); break;
    case COLUMN_FIRST_PERIOD_CELL: append_ms(row.first_period_ms); break;
    case COLUMN_BREAKS_CELL: append_pair(row.first_break_ms, row.other_breaks_mean_ms); break;
    case COLUMN_NSA_CELL: append_pair(row.nsa_before_ms, row.nsa_after_ms); break;
    case COLUMN_NSR_CELL: append_pair(row.nsr_before_ms, row.nsr_after_ms); break;
    default: break;
    }
    return start;
}

// A digit the measurement cannot judge says why after its verdict.
int32_t verdict_text(const ReportRow& row) {
    StringVar note = nullptr;
    const int32_t start = timing_note(row);
    make_string(&note, temp_text(start));
    reset_temp(start);
    digit_verdict(row.faults);
    if (string_text(note)[0] != '\0') {
        append_temp(" (");
        append_temp(string_text(note));
        append_temp(")");
    }
    free_string(&note);
    return start;
}

namespace {
int32_t rounded_times(double value, int32_t factor) {
    const double scaled = value * factor;
    return int32_t(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

// "mean unit (low - high)", with the language's decimal mark.
void append_range(float mean, float low, float high, int32_t divisor, const char* unit) {
    decimal_text(rounded_times(mean, divisor), divisor);
    append_temp(unit);
    append_temp(" (");
    decimal_text(rounded_times(low, divisor), divisor);
    append_temp(" - ");
    decimal_text(rounded_times(high, divisor), divisor);
    append_temp(")");
}
}  // namespace

int32_t summary_text(const ReportSummary& summary) {
    const int32_t start = append_temp("");
    if (summary.measured > 0) {
        append_temp(Text::tr("Mittel "));
        append_range(summary.frequency_mean, summary.frequency_low, summary.frequency_high, 100, Text::tr(" Hz"));
        append_temp(",  ");
        if (break_share_shown())
            append_range(float(shown_share_percent(summary.closed_mean)), float(shown_share_percent(summary.closed_high)),
                         float(shown_share_percent(summary.closed_low)), 10, Text::tr(" % zu"));
        else
            append_range(summary.closed_mean, summary.closed_low, summary.closed_high, 10, Text::tr(" % zu"));
        append_temp(",  ");
    }
    const int32_t judged = summary.digits - summary.unjudged;
    if (judged > 0 || summary.unjudged == 0) {
        int_to_text(summary.out_of_tolerance);
        append_temp(Text::tr(" von "));
        int_to_text(judged);
        append_temp(judged == 1 ? Text::tr(" beurteilten Ziffer außer Toleranz") : Text::tr(" beurteilten Ziffern außer Toleranz"));
    }
    if (summary.unjudged > 0) {
        if (judged > 0) append_temp(", ");
        int_to_text(summary.unjudged);
        append_temp(summary.unjudged == 1 ? Text::tr(" Ziffer nicht beurteilt") : Text::tr(" Ziffern nicht beurteilt"));
    }
    if (summary.dropped > 0) {
        append_temp(", ");
        int_to_text(summary.dropped);
        append_temp(Text::tr(" weitere nicht aufgenommen (Reihe voll)"));
    }
    if (app.series_count > 0 && app.series[0].bounce_delay_ms > 0) {
        append_temp(Text::tr(",  mit EP"));
        int_to_text(app.series[0].bounce_delay_ms + 1);
    }
    return start;
}

int32_t page_text(int32_t page, int32_t pages) {
    const int32_t start = append_temp(Text::tr("Seite "));
    int_to_text(page + 1);
    append_temp(Text::tr(" von "));
    int_to_text(pages);
    return start;
}

int32_t title_text() {
    const int32_t start = append_temp(Text::tr("Messbericht der Reihe vom "));
    if (temp_text(series_date_text())[0] == '\0') {
        reset_temp(start);
        append_temp(Text::tr("Messbericht der Reihe"));
    }
    return start;
}

// The series is one test, and a test has one EP.
int32_t ep_text() {
    const int32_t start = append_temp("");
    if (app.series_count == 0 || app.series[0].bounce_delay_ms == 0) return start;
    append_temp("EP");
    int_to_text(app.series[0].bounce_delay_ms + 1);
    append_temp(Text::tr(": nsi zweimal im Abstand von "));
    int_to_text(app.series[0].bounce_delay_ms);
    append_temp(Text::tr(" ms gelesen (Prellkompensation, ungenaue Gesamtprüfung)"));
    return start;
}

int32_t verdict_ink(VerdictColour verdict, const VerdictInks& inks) {
    switch (verdict) {
    case VerdictColour::IN_TOLERANCE: return inks.good;
    case VerdictColour::OUT_OF_TOLERANCE: return inks.fault;
    default: return inks.unsure;
    }
}

int32_t cell_ink(int32_t column, const ReportRow& row, const VerdictInks& inks, int32_t ink) {
    const bool figure = column == COLUMN_FREQUENCY_CELL || column == COLUMN_CLOSED_CELL || column == COLUMN_PERIODS_CELL;
    if (figure && !timing_judged(row.faults, row.frequency_centi_hz)) return inks.unsure;
    return row.faults & column_faults(column) ? inks.fault : ink;
}

int32_t series_ink(const ReportSummary& summary, const VerdictInks& inks) {
    if (summary.digits == summary.unjudged) return inks.unsure;
    return (summary.faults & ~FAULTS_UNJUDGED) == 0 ? inks.good : inks.fault;
}

void draw_temp(int32_t x, int32_t y, int32_t start, int32_t colour) {
    draw_text(x, y, temp_text(start), colour);
    reset_temp(start);
}

int32_t draw_wrapped(int32_t x, int32_t y, int32_t start, int32_t colour, int32_t room, int32_t pitch, int32_t max_lines,
                     const char* separator) {
    StringVar text = nullptr;
    make_string(&text, temp_text(start));
    reset_temp(start);
    const char* rest = string_text(text);
    const size_t skip = std::strlen(separator);
    int32_t line = 0;
    for (; line < max_lines && *rest; ++line) {
        char shown[LINE_BYTES] = {};
        size_t shown_length = std::strlen(rest), taken = shown_length;   // the last line takes the rest
        take_line(shown, rest, shown_length);
        if (line + 1 < max_lines && text_extent(shown) > room) {
            for (const char* cut = std::strstr(rest, separator); cut; cut = std::strstr(cut + skip, separator)) {
                take_line(shown, rest, size_t(cut - rest));
                if (text_extent(shown) > room && taken != std::strlen(rest)) break;
                shown_length = size_t(cut - rest);
                taken = shown_length + skip;
            }
            take_line(shown, rest, shown_length);
        }
        draw_text(x, y + line * pitch, shown, colour);
        rest += taken;
    }
    free_string(&text);
    return line;
}
