#include "app/judge/shown_figures.h"

int32_t floor_ratio(int64_t num, int64_t den) {
    const int64_t q = num / den;
    return int32_t(q * den > num ? q - 1 : q);
}

int32_t ceil_ratio(int64_t num, int64_t den) {
    const int64_t q = num / den;
    return int32_t(q * den < num ? q + 1 : q);
}

// The period's limits in tenths of a ms, the frequency's in hundredths of
// a Hz from the other period limit (a longer period is a lower frequency),
// the closed share's in tenths of a percent.
ShownLimits shown_limits(const DialNorm& norm) {
    ShownLimits s{};
    s.period_low = ceil_ratio(int64_t(norm.period_low_ms.num) * 10, norm.period_low_ms.den);
    s.period_high = floor_ratio(int64_t(norm.period_high_ms.num) * 10, norm.period_high_ms.den);
    s.frequency_low = ceil_ratio(int64_t(norm.period_high_ms.den) * 100000, norm.period_high_ms.num);
    s.frequency_high = floor_ratio(int64_t(norm.period_low_ms.den) * 100000, norm.period_low_ms.num);
    if (norm.closed_judged) {
        s.closed_low = ceil_ratio(int64_t(norm.closed_low.num) * 1000, norm.closed_low.den);
        s.closed_high = floor_ratio(int64_t(norm.closed_high.num) * 1000, norm.closed_high.den);
    }
    return s;
}

int32_t shown_figure(int32_t rounded, int32_t low, int32_t high, int32_t side) {
    if (side < 0) return rounded < low ? rounded : low - 1;
    if (side > 0) return rounded > high ? rounded : high + 1;
    if (rounded < low) return low;
    if (rounded > high) return high;
    return rounded;
}
