#include "app/judge/digit_coding.h"

int32_t digit_of_pulses(int32_t pulses, DigitCoding coding) {
    if (pulses < 1 || pulses > 10) return -1;
    switch (coding) {
        case CODING_SWEDISH: return pulses - 1;            // one pulse for 0, ten for 9
        case CODING_NEW_ZEALAND: return 10 - pulses;       // ten pulses for 0, one for 9
        case CODING_USUAL: break;
    }
    return pulses % 10;                                    // ten pulses for 0
}
