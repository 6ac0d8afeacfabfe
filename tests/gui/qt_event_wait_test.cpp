// The Qt event wait's timed waits, which pace the measurement loop: each
// one lasts until its deadline unless input ends it, whatever the waits
// before it did. A wait that came back at once would turn the loop into a
// busy one, which at a raised scheduling priority keeps a core from every
// other program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_event_wait.h"

namespace {

using Clock = std::chrono::steady_clock;

bool g_input = false;
bool input_seen() { return g_input; }

TEST(QtEventWait, TimedWaitsLastUntilTheirDeadlineUnlessInputEndsThem) {
    platform::qt::application();
    platform::qt::QtEventWait wait;
    struct Step {
        const char* name;
        int32_t timeout_ms;
        bool input;   // a queued call that counts as input arrives during the wait
    };
    const Step steps[] = {
        {"a first wait", 2, false},
        {"a second one right after", 1, false},
        {"one ended by input, its timer still armed", 50, true},
        {"the next after it", 3, false},
        {"a longer one", 20, false},
        {"and a short one again", 1, false},
    };
    for (const Step& step : steps) {
        g_input = false;
        if (step.input) QTimer::singleShot(0, [] { g_input = true; });
        const Clock::time_point start = Clock::now();
        wait.wait_for_input(step.timeout_ms, input_seen);
        const Clock::duration took = Clock::now() - start;
        if (step.input) {
            EXPECT_TRUE(g_input) << step.name;
        } else {
            EXPECT_GE(took, std::chrono::milliseconds(step.timeout_ms)) << step.name << ": the wait ended before its deadline";
        }
    }
}

}  // namespace
