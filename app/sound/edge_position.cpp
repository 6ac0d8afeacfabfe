// Where a step lies, to a fraction of a frame. The converter averages its
// input over each frame's period, so the frame the step falls in holds the
// share of the step that came after it; summed over the frames around the
// peak, these shares count the frames after the step.
#include <algorithm>
#include <cmath>

#include "app/sound/edge_finder_internal.h"

namespace {
constexpr int64_t RING_MASK = SOUND_RING - 1;
}

double step_position(const SoundChannel& ch, int64_t peak) {
    double before = 0, after = 0;
    for (int k = 0; k < STEP_LEVEL; ++k) {
        before += ch.ring[(peak - STEP_INNER - 1 - k) & RING_MASK];
        after += ch.ring[(peak + STEP_INNER + k) & RING_MASK];
    }
    before /= STEP_LEVEL;
    after /= STEP_LEVEL;
    const double span = after - before;
    if (std::fabs(span) < MIN_STEP) return double(peak);
    double frames_after = 0;
    for (int64_t frame = peak - STEP_INNER; frame < peak + STEP_INNER; ++frame)
        frames_after += (ch.ring[frame & RING_MASK] - before) / span;
    return std::clamp(double(peak + STEP_INNER) - frames_after, double(peak - STEP_INNER), double(peak + STEP_INNER));
}
