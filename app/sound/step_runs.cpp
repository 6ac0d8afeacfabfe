// Runs of the measure above the threshold: each run is a step, at the frame
// where the measure peaks; its position comes from the samples there. The
// measure takes out a straight line, so a step also shows as two lobes of
// the other sign, a third as high, within one window width before and after
// its peak: a step is held until that span has passed, and the smaller of
// two opposite steps that close is dropped as the other's lobe.
#include <algorithm>
#include <cmath>

#include "app/sound/edge_finder_internal.h"

namespace {

constexpr float LOBE_SHARE = 0.75f;   // the lobes reach 0.34 of the step; noise adds to them

// Zero while the noise is not known yet: no step is looked for then. Soon
// after a step, a quarter of the steps' height: the echoes of its decay and
// of its lobes are no steps. Long after one, the noise alone sets it, so a
// level turned down in the mixer still shows, as steps too small to be
// edges, and is learned again.
float threshold_of(const EdgeFinder* f, const SoundChannel& ch, int64_t centre) {
    if (ch.history_count < MIN_HISTORY) return 0;
    const float seen = ch.learned ? ch.level : ch.largest_recent;
    const float ratio = ch.learned ? SEEN_RATIO : FAINT_RATIO;
    const bool echoes = !ch.learned || centre - ch.last_edge_frame < frames_of_ms(f, ECHO_MS);
    return std::max({ratio * ch.noise, echoes ? FOLLOW_SHARE * seen : 0.0f, MIN_STEP});
}

void drop_held(SoundChannel& ch, int index) {
    std::copy(ch.held + index + 1, ch.held + ch.held_count, ch.held + index);
    --ch.held_count;
}

// A new step against the held ones within a window width: of two the same
// way, the larger is the step (the run was split by noise); of two opposite
// ones, the smaller is the other's lobe, unless they are too alike to tell,
// and then neither can be timed.
void hold(EdgeFinder* f, int c, const SoundCandidate& step) {
    SoundChannel& ch = f->channel[c];
    for (int i = ch.held_count - 1; i >= 0; --i) {
        const SoundCandidate other = ch.held[i];
        if (step.peak - other.peak > 2 * f->window) continue;
        const float share = other.sign == step.sign ? 1.0f : LOBE_SHARE;
        if (step.height < share * other.height) return;
        drop_held(ch, i);
        if (other.height >= share * step.height) {
            add_doubt(f, c, other.frame, step.frame);
            return;
        }
    }
    if (ch.held_count == SOUND_HELD) {
        take_candidate(f, c, ch.held[0]);
        drop_held(ch, 0);
    }
    ch.held[ch.held_count++] = step;
}

// Steps whose lobe span has passed, with no run begun inside it, go on.
void release_held(EdgeFinder* f, int c, int64_t centre) {
    SoundChannel& ch = f->channel[c];
    while (ch.held_count > 0) {
        const int64_t span_end = ch.held[0].peak + 2 * f->window;
        if (centre <= span_end || (ch.in_run && ch.run_start_frame <= span_end)) return;
        const SoundCandidate step = ch.held[0];
        drop_held(ch, 0);
        take_candidate(f, c, step);
    }
}

}  // namespace

void follow_measure(EdgeFinder* f, int c, int64_t centre, float measure) {
    SoundChannel& ch = f->channel[c];
    const float size = std::fabs(measure);
    const int sign = measure > 0 ? 1 : -1;
    if (ch.in_run) {
        if (sign == ch.run_sign && size >= 0.5f * ch.run_threshold && centre - ch.run_peak_frame <= 2 * f->window) {
            if (size > ch.run_peak) {
                ch.run_peak = size;
                ch.run_peak_frame = centre;
            }
            return;
        }
        end_run(f, c);
    }
    const float threshold = threshold_of(f, ch, centre);
    if (threshold > 0 && size >= threshold) {
        ch.in_run = true;
        ch.run_sign = sign;
        ch.run_peak = size;
        ch.run_threshold = threshold;
        ch.run_peak_frame = ch.run_start_frame = centre;
    } else {
        ch.part_energy += double(measure) * measure;
        ++ch.part_counted;
    }
    release_held(f, c, centre);
}

void release_all_held(EdgeFinder* f, int c) {
    SoundChannel& ch = f->channel[c];
    while (ch.held_count > 0) {
        const SoundCandidate step = ch.held[0];
        drop_held(ch, 0);
        take_candidate(f, c, step);
    }
}

void end_run(EdgeFinder* f, int c) {
    SoundChannel& ch = f->channel[c];
    ch.in_run = false;
    const double position = step_position(ch, ch.run_peak_frame);
    SoundCandidate step{};
    step.peak = ch.run_peak_frame;
    step.frame = int64_t(std::floor(position));
    step.fraction = float(position - double(step.frame));
    step.sign = ch.run_sign;
    step.height = ch.run_peak;
    hold(f, c, step);
}
