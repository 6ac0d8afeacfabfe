// From steps to edges. Until a channel's level and polarity are known, its
// steps wait; the first two steps of about equal height and opposite sign,
// the first after a quiet spell and the second 10 ms to 2 s later, teach
// both: the first takes the contact away from rest (nsi opens, nsa closes,
// nsr opens). Then every step is an edge if it is about as high as the
// learned ones and takes the contact to the other level; any other step is
// dismissed as doubt, never guessed into an edge.
#include <algorithm>
#include <cmath>

#include "app/sound/edge_finder_internal.h"

namespace {

void dismiss(EdgeFinder* f, int c, const SoundCandidate& step) { add_doubt(f, c, step.frame, step.frame); }

void note_level(SoundChannel& ch, float height) {
    ch.levels[ch.level_next] = height;
    ch.level_next = (ch.level_next + 1) % SOUND_LEVELS;
    ch.level_count = std::min(ch.level_count + 1, SOUND_LEVELS);
    float sorted[SOUND_LEVELS];
    std::copy(ch.levels, ch.levels + ch.level_count, sorted);
    std::nth_element(sorted, sorted + ch.level_count / 2, sorted + ch.level_count);
    ch.level = sorted[ch.level_count / 2];
}

// Steps that fit no edge, one after another: the level has changed (the
// mixer was turned), so it is learned again from the next digit.
void note_dismissed(EdgeFinder* f, int c, const SoundCandidate& step) {
    SoundChannel& ch = f->channel[c];
    dismiss(f, c, step);
    if (++ch.dismissed_in_row < DISMISSED_TO_RELEARN) return;
    ch.learned = false;
    ch.level_count = 0;
    ch.level_next = 0;
    ch.contact_level = ch.rest_level;
    ch.dismissed_in_row = 0;
    rejudge(ch);
}

void classify(EdgeFinder* f, int c, const SoundCandidate& step) {
    SoundChannel& ch = f->channel[c];
    const int level = step.sign > 0 ? ch.rising_level : 1 - ch.rising_level;
    if (step.height < ACCEPT_SHARE * ch.level || level == ch.contact_level) {
        note_dismissed(f, c, step);
        return;
    }
    ch.contact_level = level;
    ch.dismissed_in_row = 0;
    note_level(ch, step.height);
    if (ch.state == SOUND_NOISY || ch.state == SOUND_CLIPPED) dismiss(f, c, step);
    else queue_edge(f, c, level, step);
}

bool pair_fits(const EdgeFinder* f, const SoundCandidate& a, const SoundCandidate& b) {
    const double spacing_ms = (double(b.frame - a.frame) + b.fraction - a.fraction) * 1000.0 / f->rate_hz;
    return a.after_quiet && a.sign != b.sign && spacing_ms >= PAIR_MIN_MS && spacing_ms <= PAIR_MAX_MS &&
           std::max(a.height, b.height) <= PAIR_RATIO * std::min(a.height, b.height);
}

void drop_first_pending(EdgeFinder* f, int c) {
    SoundChannel& ch = f->channel[c];
    dismiss(f, c, ch.pending[0]);
    std::copy(ch.pending + 1, ch.pending + ch.pending_count, ch.pending);
    --ch.pending_count;
}

// The pair at first teaches level and polarity; the waiting steps from there on are classified.
void learn(EdgeFinder* f, int c, int first) {
    SoundChannel& ch = f->channel[c];
    for (int i = 0; i < first; ++i) drop_first_pending(f, c);
    const int away = 1 - ch.rest_level;
    ch.rising_level = ch.pending[0].sign > 0 ? away : 1 - away;
    ch.contact_level = ch.rest_level;
    ch.learned = true;
    ch.dismissed_in_row = 0;
    note_level(ch, ch.pending[0].height);
    note_level(ch, ch.pending[1].height);
    rejudge(ch);
    SoundCandidate waiting[SOUND_PENDING];
    const int count = ch.pending_count;
    std::copy(ch.pending, ch.pending + count, waiting);
    ch.pending_count = 0;
    for (int i = 0; i < count; ++i) classify(f, c, waiting[i]);
}

}  // namespace

void take_candidate(EdgeFinder* f, int c, SoundCandidate step) {
    SoundChannel& ch = f->channel[c];
    step.after_quiet = step.frame - ch.last_step_frame >= frames_of_ms(f, QUIET_MS);
    ch.last_step_frame = step.frame;
    if (ch.learned) {
        classify(f, c, step);
        return;
    }
    if (step.height > ch.largest_recent) {
        ch.largest_recent = step.height;
        ch.largest_frame = step.frame;
    }
    if (step.height < LEARN_RATIO * ch.noise) {
        std::copy_backward(ch.weak_frames, ch.weak_frames + WEAK_FOR_NOISY - 1, ch.weak_frames + WEAK_FOR_NOISY);
        ch.weak_frames[0] = step.frame;
        return;
    }
    if (ch.pending_count == SOUND_PENDING) drop_first_pending(f, c);
    ch.pending[ch.pending_count++] = step;
    const int n = ch.pending_count;
    if (n >= 2 && pair_fits(f, ch.pending[n - 2], ch.pending[n - 1])) learn(f, c, n - 2);
}

void forget_old_pending(EdgeFinder* f, int c, int64_t now) {
    SoundChannel& ch = f->channel[c];
    while (ch.pending_count > 0 && now - ch.pending[0].frame > frames_of_ms(f, PENDING_MAX_MS)) drop_first_pending(f, c);
}
