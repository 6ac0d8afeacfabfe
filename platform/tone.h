// Platform tone: a loudspeaker tone of a given frequency and length that
// returns when it has been played. The program installs the ALSA tone; tests
// install a simulated one that records the call and lets virtual time pass.
#pragma once
#include <cstdint>

namespace platform {

class Tone {
public:
    virtual ~Tone() = default;
    // Plays a sine of frequency_hz for duration_ms and returns when it has ended;
    // without a sound device it waits the same time.
    virtual void play(uint32_t frequency_hz, uint32_t duration_ms) = 0;
};

void install_tone(Tone* tone);   // not owned; null restores the ALSA tone
Tone& tone();                    // the installed tone

}  // namespace platform
