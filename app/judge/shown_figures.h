// The figures a reader sees beside a verdict, so that the two never
// contradict each other. A norm's limits are shown rounded inwards (the
// low one up, the high one down); a digit's figure is rounded to the
// nearest step, then held inside the shown limits when the digit is within
// the norm and outside them when it is not. A figure is thus at most one
// step off its exact value, and its verdict can be read from it.
#pragma once
#include <cstdint>

#include "app/judge/dial_norm.h"

struct ShownLimits {
    int32_t period_low, period_high;          // tenths of a ms
    int32_t frequency_low, frequency_high;    // hundredths of a pulse per second (Hz)
    int32_t closed_low, closed_high;          // tenths of a percent of a period with nsi closed
};

ShownLimits shown_limits(const DialNorm& norm);   // the closed share's are 0 when the norm does not judge it

// A figure rounded to its step (rounded), against its shown limits, on the
// side its verdict puts it: -1 below the norm, 0 within, +1 above.
int32_t shown_figure(int32_t rounded, int32_t low, int32_t high, int32_t side);

int32_t ceil_ratio(int64_t num, int64_t den);    // num / den rounded up; den > 0
int32_t floor_ratio(int64_t num, int64_t den);   // num / den rounded down; den > 0
