// Reading the ALSA capture: what has arrived, into floats, with the time
// the newest frame was taken; an overrun recovered with the frames it lost
// counted.
#include <alsa/asoundlib.h>
#include <time.h>

#include <algorithm>
#include <cstring>

#include "platform/linux/alsa_capture.h"

namespace platform {
namespace {

void to_floats(int format, const unsigned char* raw, size_t count, float* out) {
    for (size_t i = 0; i < count; ++i) {
        switch (format) {
        case SND_PCM_FORMAT_S16_LE: {
            int16_t v;
            std::memcpy(&v, raw + 2 * i, 2);
            out[i] = float(v) * (1.0f / 32768.0f);
            break;
        }
        case SND_PCM_FORMAT_S32_LE: {
            int32_t v;
            std::memcpy(&v, raw + 4 * i, 4);
            out[i] = float(double(v) * (1.0 / 2147483648.0));
            break;
        }
        case SND_PCM_FORMAT_FLOAT_LE: std::memcpy(out + i, raw + 4 * i, 4); break;
        default: {   // S24_3LE: three bytes, the top one signed
            const unsigned char* b = raw + 3 * i;
            const int32_t v = int32_t(uint32_t(b[0]) << 8 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 24) >> 8;
            out[i] = float(v) * (1.0f / 8388608.0f);
        }
        }
    }
}

}  // namespace

double monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

AudioRead AlsaCapture::read(float* samples, size_t max_frames) {
    if (!pcm_ || !samples) return AudioRead{0, next_frame_};
    const snd_pcm_sframes_t avail = snd_pcm_avail_update(pcm_);
    if (avail < 0) {
        recover();
        return AudioRead{0, next_frame_};
    }
    const size_t chunk = raw_.size() / (size_t(channels_) * 4);
    const size_t count = std::min({size_t(avail), max_frames, chunk});
    if (count == 0) return AudioRead{0, next_frame_};
    const snd_pcm_sframes_t got = snd_pcm_readi(pcm_, raw_.data(), snd_pcm_uframes_t(count));
    if (got <= 0) {
        if (got != -EAGAIN && got != 0) recover();
        return AudioRead{0, next_frame_};
    }
    to_floats(format_, raw_.data(), size_t(got) * size_t(channels_), samples);
    const int64_t first = next_frame_;
    next_frame_ += got;
    note_time();
    return AudioRead{size_t(got), first};
}

// The newest frame in the device's buffer was taken at the time stamp of its
// last update; without time stamps, now, less what waits in the buffer.
void AlsaCapture::note_time() {
    snd_pcm_uframes_t waiting = 0;
    snd_htimestamp_t stamp{};
    if (stamped_ && snd_pcm_htimestamp(pcm_, &waiting, &stamp) == 0 && (stamp.tv_sec || stamp.tv_nsec)) {
        anchor_frame_ = next_frame_ + int64_t(waiting);
        anchor_ms_ = double(stamp.tv_sec) * 1000.0 + double(stamp.tv_nsec) / 1e6;
        return;
    }
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(pcm_, &delay) < 0) delay = 0;
    anchor_frame_ = next_frame_ + std::max<int64_t>(delay, 0);
    anchor_ms_ = monotonic_ms();
}

// An overrun or a suspend lost frames: the count goes on by as many as the time that passed held.
void AlsaCapture::recover() {
    const int64_t due = anchor_frame_ + int64_t((monotonic_ms() - anchor_ms_) * rate_hz_ / 1000.0);
    if (snd_pcm_prepare(pcm_) < 0 || snd_pcm_start(pcm_) < 0) {
        close();
        return;
    }
    next_frame_ = std::max(next_frame_, due);
    note_time();
}

double AlsaCapture::frame_reading_ms(int64_t frame) const {
    if (!pcm_) return 0;
    return anchor_ms_ + double(frame - anchor_frame_) * 1000.0 / rate_hz_;
}

}  // namespace platform
