#include "app/measure/measure.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/gui/gui.h"

// After ten digits the strips begin again at slot 1, and the window shows
// only the strips from there on: a picture or a page of the slots holds
// only those. Before it is saved or printed the user hears which digits it
// lacks, and where their values are kept.
namespace {

int32_t digits_of_test() { return app.series_count + app.series_dropped; }

// "%1" to "%3": the first and last digit the slots show, the digits of the test.
void append_filled(const char* pattern, int32_t first, int32_t last, int32_t digits) {
    char piece[2] = {};
    for (const char* c = pattern; *c; ++c) {
        if (c[0] == '%' && c[1] >= '1' && c[1] <= '3') {
            int_to_text(c[1] == '1' ? first : c[1] == '2' ? last : digits);
            ++c;
            continue;
        }
        piece[0] = *c;
        append_temp(piece);
    }
}

}  // namespace

bool strips_kept_or_accepted(bool printing) {
    const int32_t digits = digits_of_test(), shown = app.series_strips < app.digit_number ? app.series_strips : app.digit_number;
    if (digits <= shown) return true;
    const int32_t start = append_temp("");
    if (shown > 1)
        append_filled(Text::tr("Nach zehn Ziffern beginnen die Streifen wieder vorn: das Fenster zeigt nur noch die Streifen "
                               "der Ziffern %1 bis %2 dieser Prüfung, nicht die der ersten %3 von %2 Ziffern."),
                      digits - shown + 1, digits, digits - shown);
    else if (shown == 1)
        append_filled(Text::tr("Nach zehn Ziffern beginnen die Streifen wieder vorn: das Fenster zeigt nur noch den Streifen "
                               "der Ziffer %2 dieser Prüfung, nicht die der ersten %3 von %2 Ziffern."),
                      digits, digits, digits - shown);
    else
        append_filled(Text::tr("Das Beispiel des idealen Nummernschalters hat die Streifen dieser Prüfung ersetzt: keiner "
                               "ihrer %3 Ziffern ist mehr im Fenster."),
                      0, 0, digits);
    append_temp("\n\n");
    append_temp(printing ? Text::tr("Der Bericht druckt die Messwerte aller Ziffern (\"Bericht\", dann \"Druck Prüfstreifen / Hilfe\").\n\n"
                                    "Trotzdem nur diese Streifen drucken?")
                         : Text::tr("Die Messwerte aller Ziffern speichert der Dateityp \"Messwerte CSV\".\n\n"
                                    "Trotzdem nur diese Streifen als Bild speichern?"));
    const int32_t answer = show_message(printing ? Text::tr("Prüfstreifen drucken") : Text::tr("Prüfstreifen speichern"),
                                        temp_text(start), MESSAGE_YES_NO | MESSAGE_ICON_WARNING | MESSAGE_DEFAULT_SECOND);
    reset_temp(start);
    return answer == ANSWER_YES;
}
