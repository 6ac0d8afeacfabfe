#include "platform/linux/linux_tone.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/linux/tone_wave.h"

namespace platform {
namespace {

constexpr unsigned TONE_LATENCY_US = 50000;
constexpr uint32_t TONE_GRACE_MS = 500;     // how long a stalled device may hold us beyond the tone
constexpr size_t TONE_CHUNK_FRAMES = 2400;  // 50 ms

// Without a sound card, ALSA would print its complaints on every tone.
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

class Pcm {
public:
    Pcm() {
        if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) pcm_ = nullptr;
    }
    ~Pcm() {
        if (pcm_) snd_pcm_close(pcm_);
    }
    Pcm(const Pcm&) = delete;
    Pcm& operator=(const Pcm&) = delete;
    snd_pcm_t* get() const { return pcm_; }

private:
    snd_pcm_t* pcm_ = nullptr;
};

bool time_left(uint32_t start, uint32_t limit_ms) { return clock().now_ms() - start < limit_ms; }

// Writes the whole tone, waiting for room in the device's buffer; false if
// the device fails or stalls past the limit.
bool write_tone(snd_pcm_t* pcm, const ToneWave& wave, uint32_t start, uint32_t limit_ms) {
    std::vector<int16_t> chunk(TONE_CHUNK_FRAMES);
    size_t done = 0;
    while (done < wave.total_frames) {
        if (!time_left(start, limit_ms)) return false;
        const size_t count = std::min(chunk.size(), wave.total_frames - done);
        tone_samples(wave, done, count, chunk.data());
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm, chunk.data(), count);
        if (written == -EAGAIN) {
            snd_pcm_wait(pcm, 20);
        } else if (written < 0) {
            if (snd_pcm_recover(pcm, int(written), 1) < 0) return false;
        } else {
            done += size_t(written);
        }
    }
    return true;
}

// Lets the device play what it holds; the non-blocking drain cannot hang.
void drain_tone(snd_pcm_t* pcm, uint32_t start, uint32_t limit_ms) {
    if (snd_pcm_drain(pcm) != -EAGAIN) return;
    while (snd_pcm_state(pcm) == SND_PCM_STATE_DRAINING && time_left(start, limit_ms)) clock().sleep_ms(5);
}

}  // namespace

LinuxTone::LinuxTone() { snd_lib_error_set_handler(quiet_alsa); }

void LinuxTone::play(uint32_t frequency_hz, uint32_t duration_ms) {
    const uint32_t start = clock().now_ms();
    const ToneWave wave = tone_wave(frequency_hz, duration_ms);
    const uint32_t limit_ms = duration_ms + TONE_GRACE_MS;
    {
        Pcm pcm;
        if (pcm.get() &&
            snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, TONE_SAMPLE_RATE, 1,
                               TONE_LATENCY_US) == 0 &&
            write_tone(pcm.get(), wave, start, limit_ms))
            drain_tone(pcm.get(), start, limit_ms);
    }
    // No device, or one that gave up early: the caller still gets the tone's length.
    const uint32_t elapsed = clock().now_ms() - start;
    if (elapsed < duration_ms) clock().sleep_ms(duration_ms - elapsed);
}

}  // namespace platform
