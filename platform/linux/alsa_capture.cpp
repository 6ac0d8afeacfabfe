#include "platform/linux/alsa_capture.h"

#include <alsa/asoundlib.h>

#include <algorithm>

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

void AlsaCapture::close() {
    if (!pcm_) return;
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
}

}  // namespace platform
