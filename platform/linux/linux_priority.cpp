#include "platform/linux/linux_priority.h"

#include <linux/capability.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

PriorityPlan plan_priority(const PriorityLimits& limits) {
    const uint64_t rt_allowed = limits.may_override ? uint64_t(MEASURING_RT_PRIORITY) : limits.rtprio_limit;
    if (rt_allowed >= 1) return {PriorityChange::realtime, int32_t(std::min<uint64_t>(rt_allowed, MEASURING_RT_PRIORITY))};
    return plan_nice(limits);
}

PriorityPlan plan_nice(const PriorityLimits& limits) {
    // RLIMIT_NICE counts from 1 (nice 19) to 40 (nice -20).
    const int32_t lowest = limits.may_override ? -20 : 20 - int32_t(std::min<uint64_t>(limits.nice_limit, 40));
    const int32_t wanted = std::max(lowest, MEASURING_NICE);
    if (wanted < limits.current_nice) return {PriorityChange::nice, wanted};
    return {};
}

namespace {

pid_t thread_id() { return pid_t(syscall(SYS_gettid)); }

bool has_sys_nice() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    return (data[CAP_SYS_NICE / 32].effective & (1u << (CAP_SYS_NICE % 32))) != 0;
}

uint64_t soft_limit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0) return 0;
    return limit.rlim_cur == RLIM_INFINITY ? UINT64_MAX : uint64_t(limit.rlim_cur);
}

// getpriority may return -1 as a value; only errno tells a failure.
bool thread_nice(int32_t* nice) {
    errno = 0;
    const int value = getpriority(PRIO_PROCESS, id_t(thread_id()));
    if (value == -1 && errno != 0) return false;
    *nice = value;
    return true;
}

}  // namespace

// A real-time thread's children (none are made while measuring) start as
// normal ones: SCHED_RESET_ON_FORK.
void LinuxPriority::raise() {
    if (applied_ != PriorityChange::none) return;
    PriorityLimits limits;
    if (!thread_nice(&limits.current_nice)) return;
    limits.rtprio_limit = soft_limit(RLIMIT_RTPRIO);
    limits.nice_limit = soft_limit(RLIMIT_NICE);
    limits.may_override = has_sys_nice();
    saved_nice_ = limits.current_nice;
    saved_policy_ = sched_getscheduler(0);
    sched_param param{};
    if (saved_policy_ < 0 || sched_getparam(0, &param) != 0) return;
    saved_rt_priority_ = param.sched_priority;
    if ((saved_policy_ & ~SCHED_RESET_ON_FORK) != SCHED_OTHER) return;   // whoever started the program chose one

    PriorityPlan plan = plan_priority(limits);
    if (plan.change == PriorityChange::realtime) {
        sched_param raised{};
        raised.sched_priority = plan.value;
        if (sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &raised) == 0) {
            applied_ = PriorityChange::realtime;
            return;
        }
        plan = plan_nice(limits);   // refused after all (a container, a cgroup without real-time time)
    }
    if (plan.change == PriorityChange::nice && setpriority(PRIO_PROCESS, id_t(thread_id()), plan.value) == 0)
        applied_ = PriorityChange::nice;
}

// Going back down is always allowed.
void LinuxPriority::restore() {
    if (applied_ == PriorityChange::realtime) {
        sched_param param{};
        param.sched_priority = saved_rt_priority_;
        sched_setscheduler(0, saved_policy_, &param);
    } else if (applied_ == PriorityChange::nice) {
        setpriority(PRIO_PROCESS, id_t(thread_id()), saved_nice_);
    }
    applied_ = PriorityChange::none;
}

}  // namespace platform
