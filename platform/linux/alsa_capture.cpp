#include "platform/linux/alsa_capture.h"

#include <alsa/asoundlib.h>
#include <time.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr size_t CHUNK_FRAMES = 4096;
constexpr unsigned BUFFER_US = 500000;   // half a second: a slow pass of the program loses nothing
constexpr unsigned PERIOD_US = 5000;
// Formats a card may deliver, best first; plugins convert to the first.
constexpr snd_pcm_format_t FORMATS[] = {SND_PCM_FORMAT_S32_LE, SND_PCM_FORMAT_S16_LE, SND_PCM_FORMAT_FLOAT_LE,
                                         SND_PCM_FORMAT_S24_3LE};

// Without a sound card, ALSA would print its complaints on every open.
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

double monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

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

AlsaCapture::AlsaCapture() { snd_lib_error_set_handler(quiet_alsa); }
AlsaCapture::~AlsaCapture() { close(); }

bool AlsaCapture::configure(uint32_t rate_hz, int channels) {
    snd_pcm_hw_params_t* hw;
    snd_pcm_hw_params_alloca(&hw);
    if (snd_pcm_hw_params_any(pcm_, hw) < 0 ||
        snd_pcm_hw_params_set_access(pcm_, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0)
        return false;
    const snd_pcm_format_t* format = std::find_if(std::begin(FORMATS), std::end(FORMATS),
                                                  [&](snd_pcm_format_t f) { return snd_pcm_hw_params_test_format(pcm_, hw, f) == 0; });
    unsigned buffer_us = BUFFER_US, period_us = PERIOD_US;
    if (format == std::end(FORMATS) || snd_pcm_hw_params_set_format(pcm_, hw, *format) < 0 ||
        snd_pcm_hw_params_set_channels(pcm_, hw, unsigned(channels)) < 0 ||
        snd_pcm_hw_params_set_rate(pcm_, hw, rate_hz, 0) < 0 ||
        snd_pcm_hw_params_set_buffer_time_near(pcm_, hw, &buffer_us, nullptr) < 0 ||
        snd_pcm_hw_params_set_period_time_near(pcm_, hw, &period_us, nullptr) < 0 || snd_pcm_hw_params(pcm_, hw) < 0)
        return false;
    format_ = *format;
    snd_pcm_sw_params_t* sw;
    snd_pcm_sw_params_alloca(&sw);
    stamped_ = snd_pcm_sw_params_current(pcm_, sw) == 0 &&
               snd_pcm_sw_params_set_tstamp_mode(pcm_, sw, SND_PCM_TSTAMP_ENABLE) == 0 &&
               snd_pcm_sw_params_set_tstamp_type(pcm_, sw, SND_PCM_TSTAMP_TYPE_MONOTONIC) == 0 &&
               snd_pcm_sw_params(pcm_, sw) == 0;
    return true;
}

// Whether the device can record that many channels at all, at any rate.
static bool takes_channels(snd_pcm_t* pcm, int channels) {
    snd_pcm_hw_params_t* hw;
    snd_pcm_hw_params_alloca(&hw);
    return snd_pcm_hw_params_any(pcm, hw) >= 0 && snd_pcm_hw_params_test_channels(pcm, hw, unsigned(channels)) == 0;
}

AudioOpenResult AlsaCapture::open(const char* device, int channels) {
    close();
    if (!device || channels < 1 || channels > 2) return AUDIO_FAILED;
    for (uint32_t rate : AUDIO_RATES) {
        const int error = snd_pcm_open(&pcm_, device, SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
        if (error < 0) {
            pcm_ = nullptr;
            return audio_open_result_of(error);
        }
        if (!takes_channels(pcm_, channels)) {
            close();
            return AUDIO_NO_CHANNELS;
        }
        if (configure(rate, channels) && snd_pcm_start(pcm_) == 0) {
            rate_hz_ = rate;
            channels_ = channels;
            next_frame_ = 0;
            raw_.assign(CHUNK_FRAMES * size_t(channels) * 4, 0);
            anchor_frame_ = 0;
            anchor_ms_ = monotonic_ms();
            return AUDIO_OPENED;
        }
        close();
    }
    return AUDIO_NO_RATE;
}

AudioRead AlsaCapture::read(float* samples, size_t max_frames) {
    if (!pcm_ || !samples) return AudioRead{0, next_frame_};
    const snd_pcm_sframes_t avail = snd_pcm_avail_update(pcm_);
    if (avail < 0) {
        recover();
        return AudioRead{0, next_frame_};
    }
    const size_t count = std::min({size_t(avail), max_frames, CHUNK_FRAMES});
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

void AlsaCapture::close() {
    if (!pcm_) return;
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
}

}  // namespace platform
