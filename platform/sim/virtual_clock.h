// Virtual clock for tests: time moves only when someone sleeps or waits,
// and actions can be scheduled at virtual times.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "platform/clock.h"

namespace platform::sim {

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(uint32_t start_ms = 0) : now_(start_ms) {}

    uint32_t now_ms() override { return now_; }
    void sleep_ms(uint32_t ms) override { advance(ms); }

    // Moves time forward by ms, running every action that falls due on the way
    // at its own time, in order of time and then of scheduling.
    void advance(uint32_t ms);
    // Schedules an action at now + delay_ms (virtual time).
    void schedule_in(uint32_t delay_ms, std::function<void()> action);
    // Schedules an action at an absolute reading, measured as a distance from now.
    void schedule_at(uint32_t at_ms, std::function<void()> action) { schedule_in(at_ms - now_, std::move(action)); }
    // Virtual milliseconds elapsed since construction (64 bits: never wraps).
    uint64_t elapsed_ms() const { return elapsed_; }
    size_t pending_actions() const { return actions_.size(); }
    // Milliseconds until the earliest scheduled action; none when nothing is scheduled.
    std::optional<uint32_t> next_action_in() const {
        if (actions_.empty()) return std::nullopt;
        uint64_t due = actions_.begin()->first.first;
        return due <= elapsed_ ? 0u : uint32_t(std::min<uint64_t>(due - elapsed_, UINT32_MAX));
    }

private:
    uint32_t now_;
    uint64_t elapsed_ = 0;
    uint64_t sequence_ = 0;
    // key: (elapsed time when due, sequence)
    std::multimap<std::pair<uint64_t, uint64_t>, std::function<void()>> actions_;
};

}  // namespace platform::sim
