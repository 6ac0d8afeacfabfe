// A strip shows 1300 ms of a digit; a slow dial's 0 lasts longer. A digit
// whose pulses run past the strip's right edge says so on its strip, so a
// strip is never taken for the whole digit.
#pragma once
#include <cstdint>

#include "app/judge/series_digit.h"

constexpr int32_t STRIP_SHOWN_MS = 1299;   // the last millisecond on the strip (x = 1399)

// The first pulse (1..) the strip cannot show whole, from a normalised nsi log
// (times from the first opening, END_MARKER after the last edge, entries); 0 when every pulse fits.
int32_t first_pulse_cut(const int32_t* nsi_log, int32_t entries);
void draw_length_note(const SeriesDigit& digit);   // the red note on the strip being drawn, when its digit is longer than the strip
