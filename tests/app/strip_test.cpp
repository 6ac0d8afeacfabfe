// Test strips checked by their pixels: the traces at their levels and
// edges, the contact steps, the grid and background colours.
#include <gtest/gtest.h>

#include "app/shell/app_state.h"
#include "tests/app/program_run.h"
#include "tests/app/strip_pixels.h"

using namespace platform::sim;

namespace {

constexpr int32_t BLACK = rgb(0, 0, 0);
constexpr int32_t BACKGROUND = rgb(177, 255, 255);
constexpr int32_t FINE_GRID = rgb(250, 255, 255);
constexpr int32_t SCALE_BLUE = rgb(148, 162, 251);

// Rows of the levels: closed and open of nsi, nsr and nsa.
constexpr int32_t NSI_CLOSED = 10, NSI_OPEN = 40, NSR_CLOSED = 60, NSR_OPEN = 90, NSA_CLOSED = 110, NSA_OPEN = 140;

// The strip of slot 1 right after start-up: the ideal dial.
StripPixels ideal_strip() {
    ProgramRun run;
    StripPixels strip;
    run.at(500, [&] { strip = StripPixels::of_image(IMAGE_STRIP_FIRST); });
    run.click_at(600, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    return strip;
}

bool black_run(const StripPixels& s, int32_t y, int32_t x_from, int32_t x_to) {
    for (int32_t x = x_from; x <= x_to; ++x)
        if (s.at(x, y) != BLACK) return false;
    return true;
}

bool black_column(const StripPixels& s, int32_t x, int32_t y_from, int32_t y_to) {
    for (int32_t y = y_from; y <= y_to; ++y)
        if (s.at(x, y) != BLACK) return false;
    return true;
}

TEST(Strip, IdealDialShowsTenPulsesOf62MsEvery100Ms) {
    StripPixels s = ideal_strip();
    ASSERT_EQ(s.width, 1400);
    ASSERT_EQ(s.height, 150);
    EXPECT_TRUE(black_run(s, NSI_CLOSED, 50, 100)) << "lead-in at the closed level";
    for (int pulse = 0; pulse < 10; ++pulse) {
        const int32_t open_x = 100 + 100 * pulse, close_x = open_x + 62;
        SCOPED_TRACE(pulse + 1);
        EXPECT_TRUE(black_run(s, NSI_OPEN, open_x, close_x - 1)) << "62 pixels open";
        EXPECT_NE(s.at(close_x + 5, NSI_OPEN), BLACK) << "closed again after 62 ms";
        // The example note is written over the middle of the band (rows 18..34).
        EXPECT_TRUE(black_column(s, open_x, NSI_CLOSED, 17) && black_column(s, open_x, 35, NSI_OPEN)) << "opening edge";
        EXPECT_TRUE(black_column(s, close_x, NSI_CLOSED, 17) && black_column(s, close_x, 35, NSI_OPEN)) << "closing edge";
        EXPECT_TRUE(black_run(s, NSI_CLOSED, close_x, pulse == 9 ? 1399 : open_x + 100));
        EXPECT_NE(s.at(open_x + 20, NSI_CLOSED), BLACK) << "open while the pulse lasts";
    }
}

TEST(Strip, IdealDialContactsStepAt980Ms) {
    StripPixels s = ideal_strip();
    EXPECT_TRUE(black_run(s, NSA_CLOSED, 50, 1080));
    EXPECT_TRUE(black_column(s, 1080, NSA_CLOSED, NSA_OPEN));
    EXPECT_TRUE(black_run(s, NSA_OPEN, 1080, 1399));
    EXPECT_NE(s.at(1200, NSA_CLOSED), BLACK);
    EXPECT_TRUE(black_run(s, NSR_OPEN, 50, 1080));
    EXPECT_TRUE(black_column(s, 1080, NSR_CLOSED, NSR_OPEN));
    EXPECT_TRUE(black_run(s, NSR_CLOSED, 1080, 1399));
    EXPECT_NE(s.at(1200, NSR_OPEN), BLACK);
}

TEST(Strip, BackgroundGridAndFrameColours) {
    StripPixels s = ideal_strip();
    EXPECT_EQ(s.at(1305, 25), BACKGROUND);
    EXPECT_EQ(s.at(1305, 20), FINE_GRID) << "10-pixel grid row";
    EXPECT_EQ(s.at(1310, 25), FINE_GRID) << "10-pixel grid column";
    EXPECT_EQ(s.at(1300, 25), SCALE_BLUE) << "100-pixel grid";
    EXPECT_EQ(s.at(700, 0), SCALE_BLUE) << "frame";
    EXPECT_EQ(s.at(700, 149), SCALE_BLUE);
    EXPECT_EQ(s.at(1399, 75), SCALE_BLUE);
    EXPECT_EQ(s.at(1305, 50), SCALE_BLUE) << "band separator";
    EXPECT_EQ(s.at(1305, 100), SCALE_BLUE);
}

TEST(Strip, MeasuredDigitDrawsItsEdgesAtTheirTimes) {
    // Digit 3 with 70 ms breaks and 30 ms makes, nsa and nsr wired.
    SimDial dial;
    DialTiming timing;
    timing.break_ms = 70;
    timing.make_ms = 30;
    ProgramRun run;
    dial.start_at(run.start_reading() + 2000).digit(3, timing).pause(1000);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.click_at(1000, GADGET_START_TOGGLE);
    StripPixels s;
    run.at(2000 + dial.end_ms() - 200, [&] { s = StripPixels::of_image(IMAGE_STRIP_FIRST); });
    run.click_at(2000 + dial.end_ms(), GADGET_START_TOGGLE);
    run.click_at(2000 + dial.end_ms() + 100, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    ASSERT_FALSE(s.empty());
    for (int pulse = 0; pulse < 3; ++pulse) {
        const int32_t open_x = 100 + 100 * pulse;
        SCOPED_TRACE(pulse + 1);
        EXPECT_TRUE(black_run(s, NSI_OPEN, open_x, open_x + 69));
        EXPECT_TRUE(black_column(s, open_x + 70, NSI_CLOSED, NSI_OPEN));
    }
    // nsa opens and nsr closes 18 ms after the last closing (270 ms).
    EXPECT_TRUE(black_column(s, 100 + 288, NSA_CLOSED, NSA_OPEN));
    EXPECT_TRUE(black_column(s, 100 + 288, NSR_CLOSED, NSR_OPEN));
}

}  // namespace
