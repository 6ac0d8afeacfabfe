#include "app/report/report.h"
#include "app/report/save_files.h"
#include "app/shell/app_state.h"
#include "runtime/base/dates.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/text_file.h"
#include "runtime/gui/gui.h"
#include "app/shell/language.h"

namespace {
constexpr const char* SESSION_HEADER = QT_TRANSLATE_NOOP("Text",
    "Nr.;Abschnitt;Beginn des Abschnitts;Prüfung;Datum;Uhrzeit;Impulse;Ziffer;Frequenz Hz;nsi zu %;Urteil;Zeitwerte beurteilt;Norm");

void session_row(int32_t index, const SessionDigit& d) {
    int_to_text(index + 1);
    csv_number(d.stretch);
    csv_separator();
    if (d.mark == MARK_ADJUSTED) append_temp(Text::tr("justiert"));
    else if (d.mark == MARK_NEW_TEST) append_temp(Text::tr("Prüfung"));
    csv_number(d.test);
    csv_separator();
    format_date(english() ? "%yyyy-%mm-%dd" : "%dd.%mm.%yyyy", d.digit.taken);
    csv_separator();
    format_date("%hh:%ii:%ss", d.digit.taken);
    csv_number(d.pulses);
    csv_number(d.digit_shown >= 0 ? d.digit_shown : NOT_MEASURED);
    csv_decimal(d.shown_frequency_centi_hz, 100);
    csv_decimal(shown_share_permille(d.shown_closed_permille), 10);
    csv_verdict(d.faults);
    csv_judgement(d.faults, d.frequency_centi_hz);
    append_temp("\r\n");
}
}  // namespace

// The session's digits for a spreadsheet, one row each with its stretch,
// in the series' CSV form: UTF-8 with a byte-order mark, semicolons,
// decimal commas.
void save_session_csv() {
    int32_t top = temp_top();
    append_temp(string_text(app.working_dir));
    append_temp(Text::tr("NS-Verlauf.csv"));
    static const char* const EXTENSIONS[] = {".csv"};
    const int32_t file = ask_file_to_save(temp_text(top), Text::tr("Verlauf der Sitzung CSV (*.csv)|*.csv"), EXTENSIONS, 1);
    if (temp_text(file)[0] == '\0') {
        reset_temp(top);
        return;   // cancelled: nothing to say
    }
    StringVar name = nullptr;
    make_string(&name, temp_text(file));
    reset_temp(top);
    if (!english()) append_temp("\xEF\xBB\xBF");
    append_temp(Text::tr(SESSION_HEADER));
    append_temp("\r\n");
    for (int32_t i = 0; i < app.session_count && i < SESSION_CAPACITY; ++i) session_row(i, session_digit(i));
    const int32_t saved = save_text_file(string_text(name), temp_text(top));
    reset_temp(top);
    if (saved != 0) app.session_unsaved = 0;
    tell_saved(saved, Text::tr("Verlauf wurde gespeichert"), Text::tr("Verlauf wurde nicht gespeichert"), string_text(name));
    free_string(&name);
}
