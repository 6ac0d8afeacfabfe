// How pulses stand for digits: most dials send n pulses for n and ten for
// 0; Swedish dials send n + 1, New Zealand dials 10 − n.
#pragma once
#include <cstdint>

enum DigitCoding : int32_t { CODING_USUAL = 0, CODING_SWEDISH = 1, CODING_NEW_ZEALAND = 2 };
constexpr int32_t CODING_CHOICES = 3;

// The digit a count of pulses stands for under a coding; -1 when none does.
int32_t digit_of_pulses(int32_t pulses, DigitCoding coding);
