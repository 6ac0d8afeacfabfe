#include <cmath>

#include "app/report/report.h"
#include "app/shell/app_state.h"

// A digit's row, read off its kept edges. nsi entries: even indices open,
// odd ones close, entry 0 is the first opening at 0 ms.
namespace {

constexpr int32_t FREQUENCY_LOW_TENTHS = 91;    // 9.1 Hz
constexpr int32_t FREQUENCY_HIGH_TENTHS = 111;  // 11.1 Hz
constexpr int32_t CLOSED_LOW_PERMILLE = 232;    // 23.2 %
constexpr int32_t CLOSED_HIGH_PERMILLE = 474;   // 47.4 %

int32_t last_closing(const SeriesDigit& d) {
    int32_t index = d.nsi_edges % 2 == 0 ? d.nsi_edges - 1 : d.nsi_edges - 2;
    return index >= 1 ? d.nsi_ms[index] : NOT_MEASURED;
}

// Index of the last entry with the given parity (the contact back at rest).
int32_t last_of_parity(int32_t edges, int32_t parity) {
    int32_t index = edges - 1;
    if (index >= 0 && index % 2 != parity) index -= 1;
    return index >= 1 ? index : -1;
}

void periods(const SeriesDigit& d, ReportRow* row) {
    row->shortest_period_ms = row->longest_period_ms = NOT_MEASURED;
    for (int32_t i = 0; i + 2 <= d.nsi_edges - 1; i += 2) {
        int32_t period = d.nsi_ms[i + 2] - d.nsi_ms[i];
        if (row->shortest_period_ms == NOT_MEASURED || period < row->shortest_period_ms) row->shortest_period_ms = period;
        if (row->longest_period_ms == NOT_MEASURED || period > row->longest_period_ms) row->longest_period_ms = period;
    }
}

void breaks(const SeriesDigit& d, ReportRow* row) {
    row->first_break_ms = d.nsi_edges >= 2 ? d.nsi_ms[1] - d.nsi_ms[0] : NOT_MEASURED;
    int32_t sum = 0, count = 0;
    for (int32_t i = 2; i + 1 < d.nsi_edges; i += 2, ++count) sum += d.nsi_ms[i + 1] - d.nsi_ms[i];
    row->other_breaks_mean_ms = count > 0 ? (sum + count / 2) / count : NOT_MEASURED;
}

// before: how long before the first opening the contact left rest;
// after: how long after the last closing it came back. Zero or less means
// the contact switched inside the pulse train.
void contact(const int32_t* ms, int32_t edges, int32_t closing, int32_t* before, int32_t* after) {
    *before = edges >= 1 ? -ms[0] : NOT_MEASURED;
    int32_t back = last_of_parity(edges, 1);
    *after = back >= 0 && closing != NOT_MEASURED ? ms[back] - closing : NOT_MEASURED;
}

// Closed share of the periods the evaluation sums (first break left out), in permille.
int32_t closed_permille(const SeriesDigit& d) {
    const int32_t complete = d.nsi_edges - d.nsi_edges % 2;
    int64_t breaks = 0, makes = 0;
    for (int32_t i = 2; i + 1 < complete; i += 2) {
        breaks += d.nsi_ms[i + 1] - d.nsi_ms[i];
        makes += d.nsi_ms[i] - d.nsi_ms[i - 1];
    }
    return breaks + makes > 0 ? int32_t((makes * 1000 + (breaks + makes) / 2) / (breaks + makes)) : -1;
}

int32_t contact_faults(int32_t before, int32_t after, int32_t late, int32_t early) {
    int32_t faults = 0;
    if (before != NOT_MEASURED && before <= 0) faults |= late;
    if (after != NOT_MEASURED && after <= 0) faults |= early;
    return faults;
}

// Judged on the frequency as the gauge rounds it and on the exact closed share.
int32_t faults_of(const SeriesDigit& d, const ReportRow& row) {
    int32_t faults = contact_faults(row.nsa_before_ms, row.nsa_after_ms, FAULT_NSA_LATE, FAULT_NSA_EARLY) |
                     contact_faults(row.nsr_before_ms, row.nsr_after_ms, FAULT_NSR_LATE, FAULT_NSR_EARLY);
    const int32_t permille = closed_permille(d);
    if (d.frequency_hz <= 0.0f || permille < 0 || d.lost_edges > 0) return faults | FAULT_NOT_MEASURABLE;
    const auto tenths = int32_t(std::nearbyint(double(d.frequency_hz) * 10.0));
    if (tenths < FREQUENCY_LOW_TENTHS) faults |= FAULT_TOO_SLOW;
    if (tenths > FREQUENCY_HIGH_TENTHS) faults |= FAULT_TOO_FAST;
    if (permille < CLOSED_LOW_PERMILLE) faults |= FAULT_CLOSED_SHORT;
    if (permille > CLOSED_HIGH_PERMILLE) faults |= FAULT_CLOSED_LONG;
    return faults;
}

ReportRow row_of(int32_t slot, const SeriesDigit& d) {
    ReportRow row{};
    row.slot = slot;
    row.pulses = d.nsi_edges / 2;
    row.digit = row.pulses <= 9 ? row.pulses : row.pulses == 10 ? 0 : -1;
    row.frequency_text = d.frequency_text;
    row.closed_text = d.closed_text;
    periods(d, &row);
    breaks(d, &row);
    const int32_t closing = last_closing(d);
    contact(d.nsa_ms, d.nsa_edges, closing, &row.nsa_before_ms, &row.nsa_after_ms);
    contact(d.nsr_ms, d.nsr_edges, closing, &row.nsr_before_ms, &row.nsr_after_ms);
    row.largest_gap_ms = d.largest_gap_ms;
    row.lost_edges = d.lost_edges;
    row.bounce_delay_ms = d.bounce_delay_ms;
    row.faults = faults_of(d, row);
    return row;
}

// The slots shown: 1..digit_number, as on the strips, that hold a digit.
int32_t slot_of_row(int32_t index) {
    int32_t rows = 0;
    for (int32_t slot = 1; slot <= app.digit_number && slot <= STRIP_SLOTS; ++slot) {
        if (!app.series[slot - 1].kept) continue;
        if (rows == index) return slot;
        ++rows;
    }
    return 0;
}

}  // namespace

int32_t report_rows() {
    int32_t rows = 0;
    for (int32_t slot = 1; slot <= app.digit_number && slot <= STRIP_SLOTS; ++slot) rows += app.series[slot - 1].kept;
    return rows;
}

ReportRow report_row(int32_t index) {
    const int32_t slot = slot_of_row(index);
    if (slot == 0) return ReportRow{};
    return row_of(slot, app.series[slot - 1]);
}

ReportSummary report_summary() {
    ReportSummary summary{};
    float frequency_sum = 0.0f, closed_sum = 0.0f;
    summary.digits = report_rows();
    for (int32_t i = 0; i < summary.digits; ++i) {
        const ReportRow row = report_row(i);
        const SeriesDigit& d = app.series[row.slot - 1];
        summary.faults |= row.faults;
        if (row.faults != 0) ++summary.out_of_tolerance;
        if (row.faults & FAULT_NOT_MEASURABLE) continue;
        const auto closed = float(closed_permille(d)) / 10.0f;
        if (summary.measured == 0 || d.frequency_hz < summary.frequency_low) summary.frequency_low = d.frequency_hz;
        if (summary.measured == 0 || d.frequency_hz > summary.frequency_high) summary.frequency_high = d.frequency_hz;
        if (summary.measured == 0 || closed < summary.closed_low) summary.closed_low = closed;
        if (summary.measured == 0 || closed > summary.closed_high) summary.closed_high = closed;
        frequency_sum += d.frequency_hz;
        closed_sum += closed;
        ++summary.measured;
    }
    if (summary.measured > 0) {
        summary.frequency_mean = frequency_sum / float(summary.measured);
        summary.closed_mean = closed_sum / float(summary.measured);
    }
    return summary;
}
