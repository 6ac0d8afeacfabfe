#include "app/report/report.h"
#include "app/report/save_files.h"
#include "app/shell/app_state.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/text_file.h"
#include "runtime/gui/gui.h"
#include "app/shell/language.h"

// Measured values for a spreadsheet: UTF-8 with a byte-order mark (so a
// spreadsheet opened by double-click takes it as UTF-8), semicolons,
// decimal comma, one row per pulse with every digit-wide value repeated, so
// the rows can be filtered without reading sections. A field that holds a
// comma is quoted: a spreadsheet's import splits at commas and tabs as well
// as semicolons unless told otherwise (LibreOffice's does), and would cut
// "10,0" in two. A value the digit does not give is an empty field.
namespace {

// In English a comma-separated line with decimal points, without the
// byte-order mark: its texts are ASCII, and a reader that does not expect
// the mark would take it into the first heading.
constexpr const char* HEADER = QT_TRANSLATE_NOOP("Text",
    "Nr.;Impuls;öffnet ms;schließt ms;Öffnung ms;Schließung ms;Periode ms;Impulse;Ziffer;Frequenz Hz;nsi zu %;"
    "Periode Mittel ms;kürzeste Periode ms;längste Periode ms;1. Periode ms;nsa vor ms;nsa nach ms;nsr vor ms;"
    "nsr nach ms;größte Messlücke ms;verlorene Flanken;EP;Urteil;Zeitwerte beurteilt;Norm");

// The values every row of a digit repeats, from "Impulse" to "Urteil".
void digit_fields(const ReportRow& row) {
    csv_number(row.pulses);
    csv_number(row.digit >= 0 ? row.digit : NOT_MEASURED);
    csv_decimal(row.shown_frequency_centi_hz, 100);
    csv_decimal(shown_share_permille(row.shown_closed_permille), 10);
    csv_decimal(row.shown_mean_period_tenths_ms, 10);
    csv_number(row.shortest_period_ms);
    csv_number(row.longest_period_ms);
    csv_number(row.first_period_ms);
    csv_number(row.nsa_before_ms);
    csv_number(row.nsa_after_ms);
    csv_number(row.nsr_before_ms);
    csv_number(row.nsr_after_ms);
    csv_number(row.largest_gap_ms);
    csv_number(row.lost_edges >= 0 ? row.lost_edges : NOT_MEASURED);
    csv_number(row.bounce_delay_ms + 1);
    csv_verdict(row.faults);
    csv_judgement(row.faults, row.frequency_centi_hz);
}

// A pulse's period runs from the closing before its break to its own
// closing (the make before it and its break), as the mean, the shortest
// and the longest period do; the first pulse has none (its break is judged
// as the first period).
void pulse_row(const ReportRow& row, const SeriesDigit& d, int32_t pulse) {
    const int32_t open = 2 * pulse, close = open + 1, next = open + 2, before = open - 1;
    int_to_text(row.number);
    csv_number(pulse + 1);
    csv_number(d.nsi_ms[open]);
    csv_number(close < d.nsi_edges ? d.nsi_ms[close] : NOT_MEASURED);
    csv_number(close < d.nsi_edges ? d.nsi_ms[close] - d.nsi_ms[open] : NOT_MEASURED);
    csv_number(next < d.nsi_edges ? d.nsi_ms[next] - d.nsi_ms[close] : NOT_MEASURED);
    csv_number(before >= 1 && close < d.nsi_edges ? d.nsi_ms[close] - d.nsi_ms[before] : NOT_MEASURED);
    digit_fields(row);
    append_temp("\r\n");
}

}  // namespace

void save_series_csv(int32_t file_name) {
    StringVar name = nullptr;   // the rows are written behind the name, which they would extend
    make_string(&name, temp_text(file_name));
    const int32_t start = temp_top();
    if (!english()) append_temp("\xEF\xBB\xBF");
    append_temp(Text::tr(HEADER));
    append_temp("\r\n");
    for (int32_t i = 0; i < report_rows(); ++i) {
        const ReportRow row = report_row(i);
        const SeriesDigit& d = app.series[i];
        for (int32_t pulse = 0; 2 * pulse < d.nsi_edges; ++pulse) pulse_row(row, d, pulse);
    }
    const int32_t saved = save_text_file(string_text(name), temp_text(start));
    reset_temp(start);
    if (saved != 0) app.series_unsaved = 0;
    tell_saved(saved, Text::tr("Messwerte wurden gespeichert"), Text::tr("Messwerte wurden nicht gespeichert"), string_text(name));
    free_string(&name);
}
