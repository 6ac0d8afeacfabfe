// The event queue: order, the snapshot, data release, collapsing repeats,
// suppression, dropping, posting from another thread.
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "gui_test_support.h"

namespace {

std::vector<intptr_t> g_released;
void note_release(intptr_t data) { g_released.push_back(data); }

class EventQueueTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        open_window(200, 100, 0);
        g_released.clear();
    }
};

TEST_F(EventQueueTest, QueuedEventsComeOutInOrderWithTheirFields) {
    post_event(EVENT_GADGET, 7, 0, 2, 0x77, nullptr);
    post_simple_event(EVENT_CLOSE_WINDOW, 0, 0, -1);
    EXPECT_EQ(poll_event(0), EVENT_GADGET);
    EXPECT_EQ(event_source(), 7);
    EXPECT_EQ(event_window(), 0);
    EXPECT_EQ(event_type(), 2);
    EXPECT_EQ(event_data(), 0x77);
    EXPECT_EQ(poll_event(0), EVENT_CLOSE_WINDOW);
    EXPECT_EQ(event_source(), 0);
    EXPECT_EQ(event_type(), -1);
    EXPECT_EQ(event_data(), 0);
}

TEST_F(EventQueueTest, NothingHappenedLeavesTheSnapshotAsItWas) {
    post_event(EVENT_GADGET, 42, 0, 0, 5, nullptr);
    ASSERT_EQ(poll_event(0), EVENT_GADGET);
    EXPECT_EQ(poll_event(0), EVENT_NONE);
    EXPECT_EQ(event_source(), 42);
    EXPECT_EQ(event_data(), 5);
}

TEST_F(EventQueueTest, DataIsReleasedWhenTheNextPollStarts) {
    post_event(EVENT_GADGET, 1, 0, 0, 11, note_release);
    ASSERT_EQ(poll_event(0), EVENT_GADGET);
    EXPECT_TRUE(g_released.empty()) << "the data lives while its event is the last one";
    poll_event(0);
    EXPECT_EQ(g_released, std::vector<intptr_t>{11});
}

TEST_F(EventQueueTest, ARepeatOfTheLastQueuedEventCollapsesIntoIt) {
    post_event(EVENT_GADGET, 4, 0, 0, 1, note_release);
    post_event(EVENT_GADGET, 4, 0, 0, 2, note_release);   // repeat: dropped with its data
    post_event(EVENT_GADGET, 4, 0, 1, 3, note_release);   // other type: kept
    post_event(EVENT_GADGET, 4, 0, 0, 4, note_release);   // not the tail's repeat any more: kept
    post_event(0x10001, 4, 0, 0, 5, note_release);        // kinds from 0x10001 never collapse
    post_event(0x10001, 4, 0, 0, 6, note_release);
    EXPECT_EQ(queued_event_count(), 5);
    EXPECT_EQ(g_released, std::vector<intptr_t>{2}) << "the collapsed event's data is released at once";
}

TEST_F(EventQueueTest, SuppressedPostsAddNothingUntilResumed) {
    suppress_events();
    suppress_events();
    post_event(EVENT_GADGET, 1, 0, 0, 9, note_release);
    resume_events();
    post_simple_event(EVENT_GADGET, 2, 0, 0);
    EXPECT_EQ(queued_event_count(), 0);
    resume_events();
    post_simple_event(EVENT_GADGET, 3, 0, 0);
    EXPECT_EQ(queued_event_count(), 1);
    EXPECT_EQ(g_released, std::vector<intptr_t>{9});
}

TEST_F(EventQueueTest, DropEventsMatchesWithWildcards) {
    post_event(EVENT_GADGET, 1, 0, 0, 101, note_release);
    post_simple_event(EVENT_GADGET, 2, 0, 0);
    post_simple_event(EVENT_GADGET, 1, 0, 1);
    post_simple_event(EVENT_CLOSE_WINDOW, 0, 1, -1);
    post_simple_event(EVENT_GADGET, 1, 1, 0);
    drop_events(EVENT_GADGET, 1, -1, -1);
    EXPECT_EQ(g_released, std::vector<intptr_t>{101});
    drop_window_events(1);
    ASSERT_EQ(queued_event_count(), 1);
    EXPECT_EQ(poll_event(0), EVENT_GADGET);
    EXPECT_EQ(event_source(), 2);
}

TEST_F(EventQueueTest, ManyEventsComeFromThePoolAndGoBack) {
    for (int32_t round = 0; round < 3; ++round) {
        for (int32_t i = 0; i < 1000; ++i) post_simple_event(EVENT_GADGET, i, 0, 0);
        ASSERT_EQ(queued_event_count(), 1000);
        for (int32_t i = 0; i < 1000; ++i) {
            ASSERT_EQ(poll_event(0), EVENT_GADGET);
            ASSERT_EQ(event_source(), i);
        }
    }
}

TEST_F(EventQueueTest, RuntimeStopReleasesPendingData) {
    post_event(EVENT_GADGET, 1, 0, 0, 21, note_release);
    post_event(EVENT_GADGET, 2, 0, 0, 22, note_release);
    ASSERT_EQ(poll_event(0), EVENT_GADGET);
    stop_runtime_no_exit();
    std::sort(g_released.begin(), g_released.end());
    EXPECT_EQ(g_released, (std::vector<intptr_t>{21, 22}));
    start_runtime();   // for TearDown
}

TEST_F(EventQueueTest, PostingFromAnotherThreadWakesAWaitingPoll) {
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        post_event(EVENT_GADGET, 77, 0, 0, 7, nullptr);
    });
    int32_t kind = EVENT_NONE;
    while (kind != EVENT_GADGET) kind = wait_event();   // window events may come first
    poster.join();
    EXPECT_EQ(event_source(), 77);
    EXPECT_EQ(event_data(), 7);
}

}  // namespace
