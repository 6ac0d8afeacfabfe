#include "platform/linux/tone_wave.h"

#include <algorithm>
#include <cmath>

namespace platform {

ToneWave tone_wave(uint32_t frequency_hz, uint32_t duration_ms) {
    ToneWave wave{};
    wave.frequency_hz = frequency_hz;
    wave.total_frames = size_t(duration_ms) * TONE_SAMPLE_RATE / 1000;
    wave.fade_frames = std::min(size_t(TONE_FADE_MS) * TONE_SAMPLE_RATE / 1000, wave.total_frames / 2);
    return wave;
}

void tone_samples(const ToneWave& wave, size_t first, size_t count, int16_t* out) {
    const bool audible = wave.frequency_hz > 0 && wave.frequency_hz < TONE_SAMPLE_RATE / 2;
    const double step = 2.0 * M_PI * wave.frequency_hz / TONE_SAMPLE_RATE;
    for (size_t i = 0; i < count; ++i) {
        const size_t frame = first + i;
        if (!audible || frame >= wave.total_frames) {
            out[i] = 0;
            continue;
        }
        // Gain rises over the first fade_frames and falls over the last ones, reaching 0 at both ends.
        const size_t from_end = wave.total_frames - 1 - frame;
        const size_t edge = std::min(frame, from_end);
        const double gain = edge >= wave.fade_frames ? 1.0 : double(edge) / double(wave.fade_frames);
        // Phase from the frame index (mod one period's worth), so long tones keep full precision.
        const double phase = step * double(frame % TONE_SAMPLE_RATE);
        out[i] = int16_t(std::lround(TONE_PEAK * gain * std::sin(phase)));
    }
}

}  // namespace platform
