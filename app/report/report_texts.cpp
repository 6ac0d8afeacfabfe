#include "app/report/report.h"
#include "app/shell/app_state.h"
#include "runtime/base/dates.h"
#include "runtime/base/strings.h"

namespace {

constexpr int32_t NOTABLE_GAP_MS = 5;  // a pass gap longer than this beyond the bounce delay may have moved an edge

struct FaultWords {
    int32_t fault;
    const char* words;
};

// In the order a technician checks: governor, pulse contact, then nsa and nsr.
constexpr FaultWords DIGIT_WORDS[] = {
    {FAULT_NOT_MEASURABLE, "nicht messbar"}, {FAULT_TOO_SLOW, "zu langsam"},
    {FAULT_TOO_FAST, "zu schnell"},          {FAULT_CLOSED_SHORT, "Pause zu kurz"},
    {FAULT_CLOSED_LONG, "Pause zu lang"},    {FAULT_NSA_LATE, "nsa schaltet zu spät"},
    {FAULT_NSA_EARLY, "nsa schaltet zu früh"}, {FAULT_NSR_LATE, "nsr schaltet zu spät"},
    {FAULT_NSR_EARLY, "nsr schaltet zu früh"},
};

// Appends a part of a list, with "; " or ", " before all but the first.
void append_part(int32_t start, const char* separator, const char* part) {
    if (temp_text(start)[0] != '\0') append_temp(separator);
    append_temp(part);
}

void append_frequency_advice(int32_t start, int32_t faults) {
    const int32_t both = FAULT_TOO_SLOW | FAULT_TOO_FAST;
    if ((faults & both) == both) append_part(start, "; ", "Ablauf ungleichmäßig: Regler prüfen");
    else if (faults & FAULT_TOO_SLOW) append_part(start, "; ", "zu langsam: Regler nachstellen");
    else if (faults & FAULT_TOO_FAST) append_part(start, "; ", "zu schnell: Regler nachstellen");
}

void append_contact_advice(int32_t start, int32_t faults) {
    const bool nsa = faults & (FAULT_NSA_LATE | FAULT_NSA_EARLY);
    const bool nsr = faults & (FAULT_NSR_LATE | FAULT_NSR_EARLY);
    if (nsa && nsr) append_part(start, "; ", "nsa und nsr schalten im Impulszug: nachstellen");
    else if (nsa) append_part(start, "; ", "nsa schaltet im Impulszug: nachstellen");
    else if (nsr) append_part(start, "; ", "nsr schaltet im Impulszug: nachstellen");
}

}  // namespace

int32_t digit_verdict(int32_t faults) {
    const int32_t start = append_temp("");
    if (faults == 0) return append_temp("in Toleranz");
    for (const FaultWords& entry : DIGIT_WORDS)
        if (faults & entry.fault) append_part(start, ", ", entry.words);
    return start;
}

VerdictColour verdict_colour(int32_t faults) {
    if (faults == 0) return VerdictColour::IN_TOLERANCE;
    if (faults == FAULT_NOT_MEASURABLE) return VerdictColour::NOT_MEASURABLE;
    return VerdictColour::OUT_OF_TOLERANCE;
}

int32_t series_verdict(const ReportSummary& summary) {
    const int32_t start = append_temp("");
    if (summary.digits == 0) return append_temp("keine Ziffer gemessen");
    if (summary.faults == 0) return append_temp("in Ordnung");
    append_frequency_advice(start, summary.faults);
    if (summary.faults & (FAULT_CLOSED_SHORT | FAULT_CLOSED_LONG))
        append_part(start, "; ", "Impuls/Pause-Verhältnis außerhalb der Toleranz");
    append_contact_advice(start, summary.faults);
    if (summary.faults & FAULT_NOT_MEASURABLE) append_part(start, "; ", "nicht messbare Ziffern wiederholen");
    return start;
}

int32_t timing_note(const ReportRow& row) {
    const int32_t start = append_temp("");
    if (row.lost_edges > 0) {
        int_to_text(row.lost_edges);
        append_temp(row.lost_edges == 1 ? " Flanke verloren" : " Flanken verloren");
    }
    if (row.largest_gap_ms > row.bounce_delay_ms + NOTABLE_GAP_MS) {
        if (temp_text(start)[0] != '\0') append_temp(", ");
        append_temp("Messlücke ");
        int_to_text(row.largest_gap_ms);
        append_temp(" ms");
    }
    return start;
}

int32_t series_date_text() {
    const int32_t start = append_temp("");
    for (int32_t slot = 1; slot <= app.digit_number && slot <= STRIP_SLOTS; ++slot) {
        if (!app.series[slot - 1].kept) continue;
        format_date("%dd.%mm.%yyyy %hh:%ii", app.series[slot - 1].taken);
        break;
    }
    return start;
}
