// The measuring thread's priority: which change the limits allow, and what
// raising and restoring do to a real thread for a user with and without the
// right to them.
#include "platform/linux/linux_priority.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

namespace platform {
namespace {

constexpr uint64_t UNLIMITED = UINT64_MAX;

TEST(LinuxPriority, PlanTakesTheFirstChangeTheLimitsAllow) {
    struct Case {
        const char* name;
        PriorityLimits limits;
        PriorityChange change;
        int32_t value;
    };
    const Case cases[] = {
        {"a plain user: nothing", {0, 0, false, 0}, PriorityChange::none, 0},
        {"CAP_SYS_NICE: real-time whatever the limits", {0, 0, true, 0}, PriorityChange::realtime, MEASURING_RT_PRIORITY},
        {"a real-time group's limit of 95", {95, 0, false, 0}, PriorityChange::realtime, MEASURING_RT_PRIORITY},
        {"an unlimited real-time limit", {UNLIMITED, 0, false, 0}, PriorityChange::realtime, MEASURING_RT_PRIORITY},
        {"a real-time limit below the wanted priority", {3, 0, false, 0}, PriorityChange::realtime, 3},
        {"RLIMIT_NICE 20 allows nice 0 only", {0, 20, false, 0}, PriorityChange::none, 0},
        {"RLIMIT_NICE 25 allows nice -5", {0, 25, false, 0}, PriorityChange::nice, -5},
        {"RLIMIT_NICE 40 allows -20; -10 is asked", {0, 40, false, 0}, PriorityChange::nice, MEASURING_NICE},
        {"an unlimited RLIMIT_NICE", {0, UNLIMITED, false, 0}, PriorityChange::nice, MEASURING_NICE},
        {"a started nice 5 goes down to what is allowed", {0, 20, false, 5}, PriorityChange::nice, 0},
        {"already nicer than asked: left alone", {0, 40, false, -15}, PriorityChange::none, 0},
    };
    for (const Case& c : cases) {
        const PriorityPlan plan = plan_priority(c.limits);
        EXPECT_EQ(plan.change, c.change) << c.name;
        EXPECT_EQ(plan.value, c.value) << c.name;
    }
}

TEST(LinuxPriority, NiceFallbackAfterARefusedRealTimePolicy) {
    EXPECT_EQ(plan_nice({95, 0, false, 0}).change, PriorityChange::none);
    const PriorityPlan privileged = plan_nice({0, 0, true, 0});
    EXPECT_EQ(privileged.change, PriorityChange::nice);
    EXPECT_EQ(privileged.value, MEASURING_NICE);
}

// What a thread runs with: its policy, real-time priority and nice value.
struct Scheduling {
    int policy = -1, rt_priority = -1, nice = 99;
};

Scheduling scheduling_now() {
    Scheduling now;
    sched_param param{};
    now.policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
    if (sched_getparam(0, &param) == 0) now.rt_priority = param.sched_priority;
    now.nice = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
    return now;
}

struct Seen {
    Scheduling raised, restored;
};

// In a child process with no real-time or nice limit to spare and (as
// root, when asked) the rights of user nobody: raise, then restore; what
// the thread ran with each time.
Seen raise_in_child(bool drop_root) {
    int result[2];
    if (pipe(result) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        const rlimit none{0, 0};
        bool ready = setrlimit(RLIMIT_RTPRIO, &none) == 0 && setrlimit(RLIMIT_NICE, &none) == 0;
        if (drop_root && geteuid() == 0) ready = ready && setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0;
        Seen seen;
        if (ready) {
            LinuxPriority priority;
            priority.raise();
            seen.raised = scheduling_now();
            priority.restore();
            seen.restored = scheduling_now();
        }
        const bool written = write(result[1], &seen, sizeof seen) == ssize_t(sizeof seen);
        _exit(written ? 0 : 1);
    }
    close(result[1]);
    Seen seen;
    if (read(result[0], &seen, sizeof seen) != ssize_t(sizeof seen)) seen = {};
    close(result[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return seen;
}

// A user without the right gets nothing, without a word; root gets the
// real-time policy. Restoring brings back the normal policy and nice value
// 0. (The limits in between are the plan's business: raising a hard limit
// for a child takes a capability a test cannot count on.)
TEST(LinuxPriority, RaiseTakesWhatTheUserMayAndRestoreUndoesIt) {
    const Scheduling before = scheduling_now();
    ASSERT_EQ(before.policy, SCHED_OTHER) << "the test expects to start as a normal thread";
    ASSERT_EQ(before.nice, 0);
    struct Case {
        const char* name;
        bool drop_root;
        int policy, rt_priority;
    };
    const Case cases[] = {
        {"a plain user with no limits to spare: nothing changes", true, SCHED_OTHER, 0},
        {"root: real-time priority 10", false, SCHED_FIFO, MEASURING_RT_PRIORITY},
    };
    for (const Case& c : cases) {
        if (!c.drop_root && geteuid() != 0) continue;   // only root is root
        const Seen seen = raise_in_child(c.drop_root);
        EXPECT_EQ(seen.raised.policy, c.policy) << c.name;
        EXPECT_EQ(seen.raised.rt_priority, c.rt_priority) << c.name;
        EXPECT_EQ(seen.raised.nice, 0) << c.name;
        EXPECT_EQ(seen.restored.policy, SCHED_OTHER) << c.name;
        EXPECT_EQ(seen.restored.rt_priority, 0) << c.name;
        EXPECT_EQ(seen.restored.nice, 0) << c.name;
    }
}

}  // namespace
}  // namespace platform
