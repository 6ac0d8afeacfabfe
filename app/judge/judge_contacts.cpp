#include "app/judge/judge_parts.h"

// nsa and nsr against the pulse train: each leaves rest (nsa closes, nsr
// opens) before the first opening, stays off normal through the train and
// is back at rest after the last closing, soon enough not to hold up the
// next digit. A contact's log holds its edges of the digit in turn; the
// first leaves the level the contact had when the digit began.
namespace {

struct Contact {
    const int32_t* ms;
    int32_t edges;
    bool wired, away_at_start, away_at_end, late;
    int32_t back;   // back at rest for good; NOT_MEASURED
};

struct ContactFaults {
    int32_t late, early, not_back, back_late, stuck;
};

constexpr ContactFaults NSA_FAULTS = {FAULT_NSA_LATE, FAULT_NSA_EARLY, FAULT_NSA_NOT_BACK, FAULT_NSA_BACK_LATE, FAULT_NSA_STUCK};
constexpr ContactFaults NSR_FAULTS = {FAULT_NSR_LATE, FAULT_NSR_EARLY, FAULT_NSR_NOT_BACK, FAULT_NSR_BACK_LATE, FAULT_NSR_STUCK};

Contact contact_of(const SeriesDigit& d, int32_t bit) {
    const bool nsa = bit == RETURN_NSA;
    Contact c{};
    c.ms = nsa ? d.nsa_ms : d.nsr_ms;
    c.edges = nsa ? d.nsa_edges : d.nsr_edges;
    if (c.edges < 0) c.edges = 0;
    if (c.edges > SERIES_CONTACT_EDGES) c.edges = SERIES_CONTACT_EDGES;
    c.wired = (d.wired & bit) != 0 || c.edges > 0;
    c.away_at_start = (d.away_at_start & bit) != 0;
    c.away_at_end = (d.away_at_end & bit) != 0;
    c.late = (d.returns_late & bit) != 0;
    c.back = nsa ? d.nsa_back_ms : d.nsr_back_ms;
    return c;
}

// Edge i leaves rest when the contact began at rest and i is even, or began away and i is odd.
bool leaves_rest(const Contact& c, int32_t i) { return (i % 2 == 0) != c.away_at_start; }

// before: how long before the first opening the contact left rest, when
// this digit saw it leave; after: how long after the last closing it came
// back. A return seen only after the evaluation (the strip was being drawn)
// has no measured time.
void figures(const Contact& c, int32_t closing, int32_t* before, int32_t* after) {
    *before = c.edges >= 1 && !c.away_at_start ? -c.ms[0] : NOT_MEASURED;
    *after = c.back != NOT_MEASURED && !c.late && closing != NOT_MEASURED ? c.back - closing : NOT_MEASURED;
}

// Off normal from the first opening (0 ms) to the last closing: a contact
// that leaves rest at or after 0 switches late; one back at rest at some
// moment of the train, having left before, switches early. Flickers before
// the train are no fault while it stays off normal from 0 on.
int32_t train_faults(const Contact& c, int32_t closing, const ContactFaults& f) {
    if (c.edges == 0 || closing == NOT_MEASURED) return 0;
    int32_t faults = 0;
    bool left = c.away_at_start, left_before = c.away_at_start, away_at_0 = c.away_at_start;
    for (int32_t i = 0; i < c.edges; ++i) {
        const bool leaving = leaves_rest(c, i);
        if (leaving && !left && c.ms[i] >= 0) faults |= f.late;
        if (!leaving && c.ms[i] >= 0 && c.ms[i] <= closing) faults |= f.early;
        left = left || leaving;
        if (c.ms[i] < 0) {
            away_at_0 = leaving;
            left_before = left_before || leaving;
        }
    }
    if (left_before && !away_at_0) faults |= f.early;
    return faults;
}

int32_t return_faults(const Contact& c, int32_t last_edge, const ContactFaults& f) {
    if (c.away_at_start && c.edges == 0) return f.stuck;
    if (!c.away_at_end && !c.late) {
        if (c.edges == 0 || c.back == NOT_MEASURED || last_edge == NOT_MEASURED) return 0;
        return c.back - last_edge > CONTACT_BACK_LIMIT_MS ? f.back_late : 0;
    }
    if (c.back == NOT_MEASURED) return f.not_back;
    return f.back_late;
}

int32_t faults_of(const SeriesDigit& d, const Contact& c, const ContactFaults& f, int32_t* before, int32_t* after) {
    const int32_t closing = last_closing(d);
    figures(c, closing, before, after);
    if (!c.wired) return 0;
    const int32_t last_edge = d.nsi_edges > 0 ? d.nsi_ms[d.nsi_edges - 1] : NOT_MEASURED;
    return train_faults(c, closing, f) | return_faults(c, last_edge, f);
}

}  // namespace

int32_t contact_faults(const SeriesDigit& d, ReportRow* row) {
    return faults_of(d, contact_of(d, RETURN_NSA), NSA_FAULTS, &row->nsa_before_ms, &row->nsa_after_ms) |
           faults_of(d, contact_of(d, RETURN_NSR), NSR_FAULTS, &row->nsr_before_ms, &row->nsr_after_ms);
}
