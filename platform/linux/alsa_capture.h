// The ALSA capture: a PCM opened by name, non-blocking, at the first rate of
// AUDIO_RATES it takes, in whatever sample format it offers, read into
// floats. Frames are timed by ALSA's own time stamps on the monotonic clock
// (the Linux clock's scale), taken afresh at every read, so the card's clock
// drifting against the system's does not add up.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio_capture.h"

typedef struct _snd_pcm snd_pcm_t;

namespace platform {

// What an ALSA error code means for the user. (alsa_errors.cpp)
AudioOpenResult audio_open_result_of(int alsa_error);
double monotonic_ms();   // the monotonic clock, the Linux clock's scale (alsa_capture_read.cpp)

class AlsaCapture final : public AudioCapture {
public:
    AlsaCapture();
    ~AlsaCapture() override;
    AudioOpenResult open(const char* device, int channels) override;
    uint32_t rate_hz() const override { return pcm_ ? rate_hz_ : 0; }
    int channels() const override { return pcm_ ? channels_ : 0; }
    AudioRead read(float* samples, size_t max_frames) override;
    double frame_reading_ms(int64_t frame) const override;
    void close() override;

private:
    bool configure(uint32_t rate_hz, int channels);   // alsa_capture.cpp; reading in alsa_capture_read.cpp
    void note_time();
    void recover();

    snd_pcm_t* pcm_ = nullptr;
    uint32_t rate_hz_ = 0;
    int channels_ = 0;
    int format_ = 0;               // snd_pcm_format_t of the samples as they come
    bool stamped_ = false;         // ALSA time stamps frames on the monotonic clock
    int64_t next_frame_ = 0;
    int64_t anchor_frame_ = 0;     // the frame taken at anchor_ms_
    double anchor_ms_ = 0;
    std::vector<unsigned char> raw_;
};

}  // namespace platform
