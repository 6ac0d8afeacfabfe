/*
 * Checks that the runtime starts and stops twice in one process, that main_heap exists only while
 * it runs, and that stop_runtime ends the process with exit code 0.
 */
#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include "runtime/base/heap.h"

TEST(Runtime, StartsAndStopsTwiceInOneProcess) {
    for (int round = 0; round < 2; ++round) {
        start_runtime();
        EXPECT_TRUE(runtime_running());
        EXPECT_NE(main_heap(), nullptr);
        stop_runtime_no_exit();
        EXPECT_FALSE(runtime_running());
        EXPECT_EQ(main_heap(), nullptr);
    }
}

TEST(Runtime, StopEndsTheProcessWithExitCodeZero) {
    EXPECT_EXIT(
        {
            start_runtime();
            stop_runtime();
        },
        ::testing::ExitedWithCode(0), "");
}
