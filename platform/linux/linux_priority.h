// The measuring thread's scheduling priority on Linux. Without privileges a
// user may take a real-time policy up to RLIMIT_RTPRIO (which desktops grant
// to some groups) and lower the nice value down to 20 - RLIMIT_NICE; with
// CAP_SYS_NICE both are open. The plan takes the first that is allowed: a
// low real-time priority (the loop sleeps in every pass, so it never keeps a
// core from others for long), else a lower nice value, else nothing.
#pragma once
#include <cstdint>

#include "platform/priority.h"

namespace platform {

// The real-time priority asked for: above every normal thread, below the
// kernel's interrupt threads (50).
constexpr int32_t MEASURING_RT_PRIORITY = 10;
// The nice value asked for where no real-time policy is allowed.
constexpr int32_t MEASURING_NICE = -10;

// What the system allows the calling thread, as getrlimit and capget report it.
struct PriorityLimits {
    uint64_t rtprio_limit = 0;   // RLIMIT_RTPRIO's soft limit (RLIM_INFINITY as is)
    uint64_t nice_limit = 0;     // RLIMIT_NICE's soft limit: the nice value may go down to 20 minus it
    bool may_override = false;   // CAP_SYS_NICE: the limits do not apply
    int32_t current_nice = 0;    // the thread's nice value now
};

enum class PriorityChange { none, realtime, nice };

struct PriorityPlan {
    PriorityChange change = PriorityChange::none;
    int32_t value = 0;   // the real-time priority, or the nice value
};

// The priority to ask for under these limits; never a nice value above the current one.
PriorityPlan plan_priority(const PriorityLimits& limits);
// The same without the real-time policy: after the system refused it.
PriorityPlan plan_nice(const PriorityLimits& limits);

// Raises the calling thread by plan_priority and restores it; a refused
// change falls back to the next one, silently.
class LinuxPriority final : public Priority {
public:
    void raise() override;
    void restore() override;

private:
    PriorityChange applied_ = PriorityChange::none;
    int32_t saved_policy_ = 0;
    int32_t saved_rt_priority_ = 0;
    int32_t saved_nice_ = 0;
};

}  // namespace platform
