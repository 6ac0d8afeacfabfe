// Private to app/judge: the pieces a digit's judging is made of.
#pragma once
#include <cstdint>

#include "app/judge/judge.h"

// The complete periods of a digit, from its first closing to its last:
// the evaluation's sums. The first break lies before them and is judged on
// its own as the first period.
struct PeriodSums {
    int32_t complete;        // edges of complete pulses
    int32_t periods;         // closing-to-closing periods
    int64_t period_sum;      // their total, ms
    int64_t breaks, makes;   // the breaks and makes they consist of
};

PeriodSums period_sums(const SeriesDigit& d);
int32_t rounded(int64_t num, int64_t den);        // num / den rounded half up; num, den >= 0
int32_t last_closing(const SeriesDigit& d);        // ms of the last nsi closing; NOT_MEASURED without one
void nsi_figures(const SeriesDigit& d, const PeriodSums& s, ReportRow* row);   // periods, frequency, share, breaks, pauses
bool bounces(const SeriesDigit& d);                // a break or make far shorter than the others
int32_t timing_faults(const SeriesDigit& d, const PeriodSums& s, const DialNorm& norm);
int32_t contact_faults(const SeriesDigit& d, ReportRow* row);   // nsa and nsr: their figures and faults
