// Simulated tone: records each tone and lets its length pass on the
// installed clock (at once on a virtual clock).
#pragma once
#include <vector>

#include "platform/tone.h"

namespace platform::sim {

struct SimToneCall {
    uint32_t frequency_hz;
    uint32_t duration_ms;
    uint32_t started_at;   // clock reading when the tone began
};

class SimTone final : public Tone {
public:
    void play(uint32_t frequency_hz, uint32_t duration_ms) override;
    const std::vector<SimToneCall>& calls() const { return calls_; }

private:
    std::vector<SimToneCall> calls_;
};

}  // namespace platform::sim
