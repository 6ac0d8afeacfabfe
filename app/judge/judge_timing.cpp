#include "app/judge/judge_parts.h"

// nsi entries: even indices open, odd ones close, entry 0 is the first
// opening at 0 ms. Every period runs from one closing to the next (a make
// and the break after it), as the evaluation's sums do; the first break is
// left out of them and judged on its own as the first period, opening to
// opening.
PeriodSums period_sums(const SeriesDigit& d) {
    PeriodSums s{};
    s.complete = d.nsi_edges - d.nsi_edges % 2;
    s.periods = s.complete >= 4 ? s.complete / 2 - 1 : 0;
    if (s.periods > 0) s.period_sum = d.nsi_ms[s.complete - 1] - d.nsi_ms[1];
    for (int32_t i = 2; i + 1 < s.complete; i += 2) {
        s.breaks += d.nsi_ms[i + 1] - d.nsi_ms[i];
        s.makes += d.nsi_ms[i] - d.nsi_ms[i - 1];
    }
    return s;
}

int32_t last_closing(const SeriesDigit& d) {
    const int32_t index = d.nsi_edges % 2 == 0 ? d.nsi_edges - 1 : d.nsi_edges - 2;
    return index >= 1 ? d.nsi_ms[index] : NOT_MEASURED;
}

namespace {

void periods(const SeriesDigit& d, const PeriodSums& s, ReportRow* row) {
    row->shortest_period_ms = row->longest_period_ms = NOT_MEASURED;
    for (int32_t i = 1; i + 2 < s.complete; i += 2) {
        const int32_t period = d.nsi_ms[i + 2] - d.nsi_ms[i];
        if (row->shortest_period_ms == NOT_MEASURED || period < row->shortest_period_ms) row->shortest_period_ms = period;
        if (row->longest_period_ms == NOT_MEASURED || period > row->longest_period_ms) row->longest_period_ms = period;
    }
    row->first_period_ms = d.nsi_edges >= 3 ? d.nsi_ms[2] - d.nsi_ms[0] : NOT_MEASURED;
    row->mean_period_tenths_ms = row->frequency_centi_hz = row->closed_permille = NOT_MEASURED;
    if (s.periods == 0 || s.period_sum <= 0) return;
    row->mean_period_tenths_ms = rounded(s.period_sum * 10, s.periods);
    row->frequency_centi_hz = rounded(int64_t(s.periods) * 100000, s.period_sum);
    row->closed_permille = rounded(s.makes * 1000, s.makes + s.breaks);
}

void breaks_and_pauses(const SeriesDigit& d, ReportRow* row) {
    row->first_break_ms = d.nsi_edges >= 2 ? d.nsi_ms[1] - d.nsi_ms[0] : NOT_MEASURED;
    int32_t sum = 0, count = 0;
    for (int32_t i = 2; i + 1 < d.nsi_edges; i += 2, ++count) sum += d.nsi_ms[i + 1] - d.nsi_ms[i];
    row->other_breaks_mean_ms = count > 0 ? rounded(sum, count) : NOT_MEASURED;
    // Every make, and every break after the first, inside the train.
    row->longest_pause_ms = NOT_MEASURED;
    for (int32_t i = 2; i < d.nsi_edges; ++i) {
        const int32_t length = d.nsi_ms[i] - d.nsi_ms[i - 1];
        if (row->longest_pause_ms == NOT_MEASURED || length > row->longest_pause_ms) row->longest_pause_ms = length;
    }
}

// Median of up to SERIES_NSI_EDGES / 2 values, sorted in place.
int32_t median(int32_t* values, int32_t count) {
    for (int32_t i = 1; i < count; ++i)
        for (int32_t j = i; j > 0 && values[j - 1] > values[j]; --j) {
            const int32_t t = values[j];
            values[j] = values[j - 1];
            values[j - 1] = t;
        }
    return values[count / 2];
}

}  // namespace

void nsi_figures(const SeriesDigit& d, const PeriodSums& s, ReportRow* row) {
    periods(d, s, row);
    breaks_and_pauses(d, row);
}

// A break (odd index: from the opening before it) or a make (even index)
// shorter than the bounce limit, or shorter than half the median of its
// kind where there are three or more of them.
bool bounces(const SeriesDigit& d) {
    for (int32_t kind = 1; kind <= 2; ++kind) {
        int32_t lengths[SERIES_NSI_EDGES / 2] = {};
        int32_t count = 0;
        for (int32_t i = kind == 1 ? 1 : 2; i < d.nsi_edges; i += 2) lengths[count++] = d.nsi_ms[i] - d.nsi_ms[i - 1];
        for (int32_t i = 0; i < count; ++i)
            if (lengths[i] < BOUNCE_LIMIT_MS) return true;
        if (count < 3) continue;
        int32_t sorted[SERIES_NSI_EDGES / 2] = {};
        for (int32_t i = 0; i < count; ++i) sorted[i] = lengths[i];
        const int32_t middle = median(sorted, count);
        for (int32_t i = 0; i < count; ++i)
            if (2 * lengths[i] < middle) return true;
    }
    return false;
}

// The pulse contact's timing against the norm, on exact values.
int32_t timing_faults(const SeriesDigit& d, const PeriodSums& s, const DialNorm& norm) {
    if (s.periods == 0 || s.period_sum <= 0) return 0;
    int32_t faults = 0;
    if (compare_fraction(s.period_sum, s.periods, norm.period_low_ms) < 0) faults |= FAULT_TOO_FAST;
    if (compare_fraction(s.period_sum, s.periods, norm.period_high_ms) > 0) faults |= FAULT_TOO_SLOW;
    if (norm.closed_judged && compare_fraction(s.makes, s.makes + s.breaks, norm.closed_low) < 0) faults |= FAULT_CLOSED_SHORT;
    if (norm.closed_judged && compare_fraction(s.makes, s.makes + s.breaks, norm.closed_high) > 0) faults |= FAULT_CLOSED_LONG;
    if ((faults & (FAULT_TOO_FAST | FAULT_TOO_SLOW)) == 0) {
        const int32_t first = d.nsi_ms[2] - d.nsi_ms[0];
        if (compare_fraction(first, 1, norm.period_high_ms) > 0) faults |= FAULT_SLOW_START;
        if (compare_fraction(first, 1, norm.period_low_ms) < 0) faults |= FAULT_FAST_START;
    }
    // |period − mean| > share × mean, in whole numbers: |period × n − sum| × den > num × sum.
    for (int32_t i = 1; s.periods >= 2 && i + 2 < s.complete; i += 2) {
        const int64_t period = d.nsi_ms[i + 2] - d.nsi_ms[i];
        int64_t off = period * s.periods - s.period_sum;
        if (off < 0) off = -off;
        if (off * IRREGULAR_SHARE.den > int64_t(IRREGULAR_SHARE.num) * s.period_sum) faults |= FAULT_IRREGULAR;
    }
    return faults;
}
