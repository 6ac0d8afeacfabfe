// The samples of a tone: a sine with short linear fades at both ends, so the
// loudspeaker does not click when the tone starts and stops.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

constexpr uint32_t TONE_SAMPLE_RATE = 48000;   // frames per second, mono
constexpr uint32_t TONE_FADE_MS = 5;
constexpr int16_t TONE_PEAK = 16000;           // about half of full scale

struct ToneWave {
    uint32_t frequency_hz;
    size_t total_frames;   // the whole tone
    size_t fade_frames;    // at each end; at most half the tone
};

ToneWave tone_wave(uint32_t frequency_hz, uint32_t duration_ms);   // shape of a tone at TONE_SAMPLE_RATE
// Writes frames first .. first + count - 1 of the tone; silence for frequencies
// the sample rate cannot carry (0, or from half the rate up).
void tone_samples(const ToneWave& wave, size_t first, size_t count, int16_t* out);

}  // namespace platform
