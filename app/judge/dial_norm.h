// The norm a dial is judged against, with its limits as exact fractions, so
// that a digit on a limit is judged the same whatever the rounding of a
// text, and the thresholds of the faults that no norm states in figures.
#pragma once
#include <cstdint>

struct Fraction {
    int32_t num, den;   // den > 0
};

struct DialNorm {
    const char* name;                 // as the report names it
    Fraction period_low_ms, period_nominal_ms, period_high_ms;   // mean pulse period
    Fraction closed_low, closed_nominal, closed_high;            // share of a period with nsi closed (1 - break share)
    bool closed_judged;               // false: no tolerance of the break share is known, it is shown but not judged
};

// Deutsche Bundespost: periods of 90 to 110 ms (10 Hz), break:make 1.6:1
// tolerated from 1.9:1 to 1.3:1, so nsi is closed 1/2.6 = 38.5 % of a
// period, 1/2.9 = 34.5 % to 1/2.3 = 43.5 %.
constexpr DialNorm NORM_DBP = {
    "Deutsche Bundespost", {90, 1}, {100, 1}, {110, 1}, {10, 29}, {10, 26}, {10, 23}, true,
};

// British Post Office: 10 pulses per second, 7 to 12 accepted, so periods
// of 1000/12 to 1000/7 ms; 66 % break, 63 to 72 %: closed 28 to 37 %.
constexpr DialNorm NORM_GPO = {
    "GPO", {250, 3}, {100, 1}, {1000, 7}, {28, 100}, {34, 100}, {37, 100}, true,
};

// Bell System: dials adjusted to 9.5 to 10.5 pulses per second, periods of
// 1000/10.5 to 1000/9.5 ms. No source gives the break share's value or
// tolerance: it is shown, never judged, and no band is drawn for it.
constexpr DialNorm NORM_BELL = {
    "Bell System", {2000, 21}, {100, 1}, {2000, 19}, {0, 1}, {0, 1}, {0, 1}, false,
};

// The norms by NormChoice (settings.h): German, British, American.
constexpr const DialNorm* NORMS[] = {&NORM_DBP, &NORM_GPO, &NORM_BELL};

// A single period may differ from the digit's mean by this share of the
// mean; more is an irregular run. The norm's own band is ±10 % of the
// nominal period; the measurement adds at most 2 ms to a period.
constexpr Fraction IRREGULAR_SHARE = {1, 10};
// A break or make shorter than this, or shorter than half the median of its
// kind in the digit, is a contact bouncing or a dirty contact: no dial in
// or near the norm makes one shorter than about 20 ms.
constexpr int32_t BOUNCE_LIMIT_MS = 10;
constexpr int32_t DIGIT_MAX_PULSES = 10;

// value_num / value_den compared with a fraction: <0, 0, >0. Exact in 64 bits.
inline int32_t compare_fraction(int64_t value_num, int64_t value_den, Fraction limit) {
    const int64_t left = value_num * limit.den, right = int64_t(limit.num) * value_den;
    return left < right ? -1 : left > right ? 1 : 0;
}
