// Doubtful stretches of a channel: where a step was dismissed, the input was
// too noisy or clipped, or frames were lost. A digit touching one is not to
// be judged. Neighbouring doubts merge; the oldest are forgotten, and a
// question about forgotten frames is answered with doubt.
#include <algorithm>

#include "app/sound/edge_finder_internal.h"

void add_doubt(EdgeFinder* f, int c, int64_t from, int64_t to) {
    SoundChannel& ch = f->channel[c];
    if (ch.doubt_count > 0) {
        SoundDoubt& last = ch.doubts[(ch.doubt_next + SOUND_DOUBTS - 1) % SOUND_DOUBTS];
        if (from <= last.to + f->part_frames && to + f->part_frames >= last.from) {
            last.from = std::min(last.from, from);
            last.to = std::max(last.to, to);
            return;
        }
    }
    if (ch.doubt_count == SOUND_DOUBTS) ch.forgotten_until = std::max(ch.forgotten_until, ch.doubts[ch.doubt_next].to);
    ch.doubts[ch.doubt_next] = SoundDoubt{from, to};
    ch.doubt_next = (ch.doubt_next + 1) % SOUND_DOUBTS;
    ch.doubt_count = std::min(ch.doubt_count + 1, SOUND_DOUBTS);
}

bool sound_doubt_between(const EdgeFinder* finder, int channel, int64_t from, int64_t to) {
    if (!finder || channel < 0 || channel >= finder->channels) return true;
    const SoundChannel& ch = finder->channel[channel];
    if (from <= ch.forgotten_until) return true;
    for (int i = 0; i < ch.doubt_count; ++i)
        if (ch.doubts[i].from <= to && ch.doubts[i].to >= from) return true;
    return false;
}
