#include "app/judge/judge.h"
#include "app/judge/judge_parts.h"

int32_t rounded(int64_t num, int64_t den) { return int32_t((2 * num + den) / (2 * den)); }

namespace {

// An adapter that holds contact changes back longer than an edge may be
// late (its latency timer) times every edge that coarsely.
constexpr int32_t ADAPTER_LATENCY_LIMIT_MS = 3;

// What the measurement cannot vouch for comes first: such a digit is to
// be dialled again and gets no verdict on the dial.
int32_t measurement_faults(const SeriesDigit& d) {
    if (d.adapter_latency_ms > ADAPTER_LATENCY_LIMIT_MS) return FAULT_SLOW_ADAPTER;
    if (d.timing_notes & TIMING_TONE_NOTED) return FAULT_PULSES_MISSED;
    if (d.timing_notes & TIMING_GAP_NOTED) return FAULT_NOT_MEASURABLE;
    if (d.timing_notes & TIMING_EDGES_NOTED) return FAULT_MAY_BOUNCE;
    return 0;
}

}  // namespace

ReportRow judge_digit(int32_t number, const SeriesDigit& d, const DialNorm& norm, DigitCoding coding) {
    ReportRow row{};
    const PeriodSums s = period_sums(d);
    row.number = number;
    row.pulses = (d.nsi_edges + d.nsi_edges_past_log) / 2;
    row.digit = (d.nsi_edges + d.nsi_edges_past_log) % 2 != 0 ? -1 : digit_of_pulses(row.pulses, coding);
    nsi_figures(d, s, &row);
    row.largest_gap_ms = d.largest_gap_ms;
    row.lost_edges = d.lost_edges;
    row.timing_notes = d.timing_notes;
    row.bounce_delay_ms = d.bounce_delay_ms;
    row.adapter_latency_ms = d.adapter_latency_ms;
    const int32_t contacts = contact_faults(d, &row);
    row.faults = measurement_faults(d);
    if (row.faults != 0) return row;
    row.faults = contacts;
    if ((d.nsi_edges + d.nsi_edges_past_log) % 2 != 0) row.faults |= FAULT_NSI_OPEN;
    // Bounce makes extra pulses and splits periods, a pause stretches one:
    // nothing timed is judged then, nor the count bounce made.
    if (bounces(d)) return row.faults |= FAULT_BOUNCE, row;
    if (row.pulses > DIGIT_MAX_PULSES) row.faults |= FAULT_TOO_MANY;
    if (row.longest_pause_ms != NOT_MEASURED && row.longest_pause_ms > TRAIN_PAUSE_LIMIT_MS) return row.faults |= FAULT_PAUSE, row;
    row.faults |= timing_faults(d, s, norm);
    return row;
}

bool timing_judged(int32_t faults, int32_t frequency_centi_hz) {
    return (faults & (FAULTS_UNJUDGED | FAULT_BOUNCE | FAULT_PAUSE)) == 0 && frequency_centi_hz != NOT_MEASURED;
}

VerdictColour verdict_colour(int32_t faults) {
    if (faults == 0) return VerdictColour::IN_TOLERANCE;
    if (faults & FAULTS_UNJUDGED) return VerdictColour::NOT_MEASURABLE;
    return VerdictColour::OUT_OF_TOLERANCE;
}
