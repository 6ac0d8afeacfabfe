// The Linux tone: a sine on ALSA's "default" device, blocking until it has
// been played. Without a sound device it waits the tone's length instead.
#pragma once
#include "platform/tone.h"

namespace platform {

class LinuxTone final : public Tone {
public:
    LinuxTone();
    void play(uint32_t frequency_hz, uint32_t duration_ms) override;
};

}  // namespace platform
