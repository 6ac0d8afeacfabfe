#include "platform/sim/virtual_clock.h"

namespace platform::sim {

void VirtualClock::schedule_in(uint32_t delay_ms, std::function<void()> action) {
    actions_.emplace(std::make_pair(elapsed_ + delay_ms, sequence_++), std::move(action));
}

void VirtualClock::advance(uint32_t ms) {
    const uint64_t target = elapsed_ + ms;
    while (!actions_.empty() && actions_.begin()->first.first <= target) {
        auto it = actions_.begin();
        uint64_t due = it->first.first;
        std::function<void()> action = std::move(it->second);
        actions_.erase(it);
        if (due > elapsed_) {
            now_ += uint32_t(due - elapsed_);
            elapsed_ = due;
        }
        action();  // may schedule more, or advance time itself
    }
    if (target > elapsed_) {
        now_ += uint32_t(target - elapsed_);
        elapsed_ = target;
    }
}

}  // namespace platform::sim
