// The measure at every frame: the least-squares height of a step between a
// frame and the one before, over a straight line through the window of
// 2 * window frames around it. The line takes out hum and a decaying spike;
// what stays is the step. Sums run with the samples and are made afresh at
// every stretch, so rounding cannot pile up and the same frames give the
// same figures whatever the blocks.
#include <cmath>

#include "app/sound/edge_finder_internal.h"

namespace {

constexpr int64_t RING_MASK = SOUND_RING - 1;

float sample_at(const SoundChannel& ch, int64_t frame) { return ch.ring[frame & RING_MASK]; }

// Window frames centre - w .. centre + w - 1, weighted by t = j + 1/2.
void sum_afresh(SoundChannel& ch, int64_t centre, int w) {
    ch.sum_before = ch.sum_after = ch.ramp = 0;
    for (int j = -w; j < w; ++j) {
        const double x = sample_at(ch, centre + j);
        (j < 0 ? ch.sum_before : ch.sum_after) += x;
        ch.ramp += (j + 0.5) * x;
    }
}

}  // namespace

void examine_sample(EdgeFinder* f, int c, int64_t frame, float x) {
    SoundChannel& ch = f->channel[c];
    const int w = f->window;
    ch.ring[frame & RING_MASK] = x;
    const float size = std::fabs(x);
    if (size > ch.part_peak) ch.part_peak = size;
    if (size >= CLIP_LEVEL) ++ch.part_clipped;

    const int64_t since = frame - f->started_frame;
    if (since >= 2 * w - 1) {
        const int64_t centre = frame - w + 1;
        if (since == 2 * w - 1 || centre % f->part_frames == 0) {
            sum_afresh(ch, centre, w);
        } else {
            const double leaving = sample_at(ch, frame - 2 * w), crossing = sample_at(ch, frame - w);
            const double total = ch.sum_before + ch.sum_after;
            ch.sum_after += x - crossing;
            ch.sum_before += crossing - leaving;
            ch.ramp += (w + 0.5) * leaving + (w - 0.5) * x - total;
        }
        const double step = 0.5 * (ch.sum_after - ch.sum_before) - f->measure_beta * ch.ramp;
        follow_measure(f, c, centre, float(step / f->measure_norm));
    }
    if ((frame + 1) % f->part_frames == 0) close_stretch(f, c, frame);
}
