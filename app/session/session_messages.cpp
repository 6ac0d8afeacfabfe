#include "app/session/session_loading.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/dates.h"
#include "runtime/base/strings.h"

// What the user reads after a session file was opened: what was loaded, or
// why nothing was, and one line for each kind of record that was skipped,
// with the line where it first occurs, so the file can be looked into.
namespace {

const char* refusal_words(SessionRefusal refusal) {
    switch (refusal) {
    case REFUSED_TOO_LARGE: return QT_TRANSLATE_NOOP("Text", "Die Datei ist zu groß für eine Sitzung (mehr als 8 MB).");
    case REFUSED_NOT_UTF8: return QT_TRANSLATE_NOOP("Text", "Die Datei ist kein UTF-8-Text und damit keine Sitzung der Wählprobe.");
    case REFUSED_FUTURE_VERSION:
        return QT_TRANSLATE_NOOP("Text", "Die Sitzung wurde von einer neueren Wählprobe geschrieben, in einem Format, das diese nicht lesen kann.");
    default: return QT_TRANSLATE_NOOP("Text", "Die Datei ist keine Sitzung der Wählprobe.");
    }
}

const char* const PROBLEM_WORDS[PROBLEM_KINDS] = {
    QT_TRANSLATE_NOOP("Text", ": der letzte Eintrag ist abgeschnitten (beim Schreiben unterbrochen, etwa durch einen Stromausfall) und wurde übersprungen"),
    QT_TRANSLATE_NOOP("Text", ": beschädigter Eintrag übersprungen"),
    QT_TRANSLATE_NOOP("Text", ": Eintrag ist kein UTF-8-Text, übersprungen"),
    QT_TRANSLATE_NOOP("Text", ": Ziffer mit mehr Flanken, als eine Ziffer haben kann (30 nsi, 11 nsa, 11 nsr), übersprungen"),
    QT_TRANSLATE_NOOP("Text", ": mehr als 5000 Ziffern; die ersten 5000 geladen, weggelassen"),
    QT_TRANSLATE_NOOP("Text", ": mehr als 30000 Zeilen; der Rest der Datei wurde nicht gelesen"),
};

void append_problems(const SessionLoad& load) {
    for (int32_t kind = 0; kind < PROBLEM_KINDS; ++kind) {
        const ProblemCount& p = load.problems[kind];
        if (p.count == 0) continue;
        append_temp(Text::tr("\nZeile "));
        int_to_text(p.first_line);
        append_temp(Text::tr(PROBLEM_WORDS[kind]));
        if (kind != PROBLEM_CUT_OFF && kind != PROBLEM_TOO_MANY_LINES && (p.count > 1 || kind == PROBLEM_TOO_MANY_DIGITS)) {
            append_temp(" (");
            int_to_text(p.count);
            append_temp(Text::tr(" insgesamt)"));
        }
        append_temp(".");
    }
}

}  // namespace

int32_t loaded_text(const LoadedSession& loaded, const char* path) {
    const int32_t start = append_temp("");
    const SessionLoad& load = loaded.load;
    if (!loaded.readable || load.refusal != REFUSED_NONE) {
        append_temp(!loaded.readable ? Text::tr("Die Datei kann nicht gelesen werden.") : Text::tr(refusal_words(load.refusal)));
        append_temp(Text::tr(" Nichts geladen."));
    } else {
        append_temp(Text::tr("Geladen: "));
        int_to_text(load.digits);
        append_temp(load.digits == 1 ? Text::tr(" Ziffer") : Text::tr(" Ziffern"));
        if (load.started >= 0) {
            append_temp(Text::tr(" der Sitzung vom "));
            format_date(english() ? "%yyyy-%mm-%dd %hh:%ii" : "%dd.%mm.%yyyy %hh:%ii", load.started);
        }
        append_temp(".");
        append_problems(load);
    }
    append_temp("\n\n");
    append_temp(path);
    return start;
}
