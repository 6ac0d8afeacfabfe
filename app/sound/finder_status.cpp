// What callers read back from the finder: how far its edges are settled,
// each channel's state and level, and names for logs.
#include <algorithm>
#include <cmath>

#include "app/sound/edge_finder_internal.h"

int64_t sound_settled_frame(const EdgeFinder* finder, int channel) {
    if (!finder || !finder->fed || channel < 0 || channel >= finder->channels) return 0;
    const SoundChannel& ch = finder->channel[channel];
    int64_t settled = finder->next_frame - finder->window + 1 - STEP_INNER;
    if (ch.in_run) settled = std::min(settled, ch.run_start_frame - STEP_INNER);
    if (ch.held_count > 0) settled = std::min(settled, ch.held[0].frame);
    if (ch.pending_count > 0) settled = std::min(settled, ch.pending[0].frame);
    return settled;
}

SoundChannelStatus sound_channel_status(const EdgeFinder* finder, int channel) {
    if (!finder || channel < 0 || channel >= finder->channels) return SoundChannelStatus{SOUND_SILENT, 0, -120, 0};
    const SoundChannel& ch = finder->channel[channel];
    const float step = ch.learned ? ch.level : ch.largest_recent;
    const float ratio = step / std::max(ch.noise, 1e-9f);
    SoundChannelStatus status{};
    status.state = ch.state;
    status.step_db = step > 0 ? std::clamp(20.0f * std::log10(ratio), 0.0f, 120.0f) : 0.0f;
    status.peak_dbfs = std::max(20.0f * std::log10(std::max(ch.peak_recent, 1e-6f)), -120.0f);
    status.clipped_share = ch.clipped_share;
    return status;
}

double sound_edge_ms(const SoundEdge& edge, uint32_t rate_hz) {
    return (double(edge.frame) + edge.fraction) * 1000.0 / rate_hz;
}

const char* sound_state_name(SoundInputState state) {
    switch (state) {
    case SOUND_LEARNING: return "learning";
    case SOUND_READY: return "ready";
    case SOUND_SILENT: return "silent";
    case SOUND_CLIPPED: return "clipped";
    case SOUND_NOISY: return "too noisy";
    }
    return "?";
}
