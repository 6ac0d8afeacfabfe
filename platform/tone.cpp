#include "platform/tone.h"

#include "platform/linux/linux_tone.h"

namespace platform {
namespace {
Tone* g_tone = nullptr;

Tone& linux_tone() {
    static LinuxTone tone;
    return tone;
}
}  // namespace

void install_tone(Tone* tone) { g_tone = tone; }
Tone& tone() { return g_tone ? *g_tone : linux_tone(); }

}  // namespace platform
