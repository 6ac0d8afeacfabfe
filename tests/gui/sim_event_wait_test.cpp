// The simulated event wait: polls let virtual time pass, scheduled actions
// make input at their times, and a wait with nothing ahead ends the test.
#include <QPushButton>
#include <QTest>

#include "gui_test_support.h"
#include "platform/sim/sim_event_wait.h"

namespace {

class SimEventWaitTest : public GuiTest {
protected:
    void SetUp() override {
        platform::install_clock(&clock);
        platform::install_event_wait(&wait);
        GuiTest::SetUp();
        open_window();
        create_button(100, 10, 10, 160, 25, "Prüfung EINSCHALTEN", BUTTON_TOGGLE);
        drain_events();
    }
    void TearDown() override {
        GuiTest::TearDown();
        platform::install_event_wait(nullptr);
        platform::install_clock(nullptr);
    }
    void click_at(uint32_t at_ms, GadgetNumber gadget) {
        clock.schedule_at(at_ms, [gadget] { QTest::mouseClick(control(gadget), Qt::LeftButton); });
    }

    platform::sim::VirtualClock clock{1000};
    platform::sim::SimEventWait wait{clock};
};

TEST_F(SimEventWaitTest, APollWithNothingToDoLetsItsTimePass) {
    const uint64_t before = clock.elapsed_ms();
    EXPECT_EQ(poll_event(1), EVENT_NONE);
    EXPECT_EQ(poll_event(25), EVENT_NONE);
    EXPECT_EQ(poll_event(0), EVENT_NONE);
    EXPECT_EQ(clock.elapsed_ms() - before, 26u);
}

TEST_F(SimEventWaitTest, AScheduledClickEndsTheMeasurementLoopAtItsTime) {
    click_at(6000, 100);
    click_at(11000, 100);
    int32_t passes = 0;
    int32_t state = -1;
    while (state != 1) {   // the loop of a measurement: one 1 ms poll per pass
        poll_event(1);
        state = int32_t(get_gadget_state(100));
        ++passes;
    }
    EXPECT_EQ(clock.now_ms(), 6000u);
    EXPECT_EQ(event_source(), 100);
    EXPECT_EQ(passes, 5000);
}

TEST_F(SimEventWaitTest, ALongPollEndsAtTheActionThatMadeInput) {
    click_at(1300, 100);
    EXPECT_EQ(poll_event(5000), EVENT_GADGET);
    EXPECT_EQ(clock.now_ms(), 1300u);
}

TEST_F(SimEventWaitTest, WaitEventGoesStraightToTheNextScheduledInput) {
    clock.schedule_at(2000, [] {});   // an action that makes no input
    click_at(90000, 100);
    EXPECT_EQ(wait_event(), EVENT_GADGET);
    EXPECT_EQ(clock.now_ms(), 90000u);
}

TEST_F(SimEventWaitTest, WaitingWithNothingScheduledEndsTheTest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(wait_event(), "nothing is scheduled");
}

}  // namespace
