// A digit longer than its strip: a 0 at 7 pulses per second (the GPO's
// lowest) runs past the strip's 1300 ms, and its strip says from which
// pulse on it is cut, in red, inside the part the window shows.
#include <gtest/gtest.h>

#include "app/measure/strip_length.h"
#include "app/shell/app_state.h"
#include "tests/app/program_run.h"
#include "tests/app/strip_pixels.h"

using namespace platform::sim;

namespace {

constexpr int32_t NOTE_RED = rgb(255, 0, 0);

// The pulses of a digit from a list of (break, make) and what its strip shows.
struct LongDigit {
    explicit LongDigit(const std::vector<DialPulse>& pulses) {
        ProgramRun run;
        SimDial dial(DIAL_WIRED_ALL);
        dial.start_at(run.start_reading() + 2000).pulses(pulses).pause(1500);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.click_at(1000, GADGET_START_TOGGLE);
        const uint32_t end = 2000 + dial.end_ms();
        run.at(end - 10, [this] {
            strip = StripPixels::of_image(IMAGE_STRIP_FIRST);
            cut = first_pulse_cut(app.nsi_log, NSI_LOG_ENTRIES);
        });
        run.click_at(end, GADGET_START_TOGGLE);
        run.dialogs.answer_message(platform::ANSWER_OK).answer_message(platform::ANSWER_YES);
        run.click_at(end + 100, GADGET_END);
        EXPECT_EQ(run.run(), 0);
    }
    // Red in the nsa band between its levels, left of where the window's view ends.
    int32_t note_pixels() const { return count_colour(strip, NOTE_RED, 150, 112, 1250 - 150, 26); }
    int32_t red_right_of_view() const { return count_colour(strip, NOTE_RED, 1251, 112, 1400 - 1251, 26); }

    StripPixels strip;
    int32_t cut = -1;
};

// Nine periods summing to `nine` ms, then a tenth pulse of 62 ms: it closes at nine + 62.
std::vector<DialPulse> ten_pulses_closing_at(uint32_t last_close) {
    const uint32_t nine = last_close - 62;
    std::vector<DialPulse> pulses(8, DialPulse{62, nine / 9 - 62});
    pulses.push_back({62, nine - 8 * (nine / 9) - 62});
    pulses.push_back({62, 38});
    return pulses;
}

TEST(StripLength, ADigitLongerThanItsStripSaysFromWhichPulseItIsCut) {
    const struct {
        const char* name;
        std::vector<DialPulse> pulses;
        int32_t cut;
    } cases[] = {
        {"0 at 10 pulses a second", std::vector<DialPulse>(10, DialPulse{62, 38}), 0},
        {"0 at 7 pulses a second: the tenth closes at 1375 ms", std::vector<DialPulse>(10, DialPulse{88, 55}), 10},
        {"0 at 6 pulses a second: the ninth opens at 1336 ms", std::vector<DialPulse>(10, DialPulse{100, 67}), 9},
        {"the tenth closes at 1299 ms, the strip's last", ten_pulses_closing_at(1299), 0},
        {"the tenth closes at 1300 ms, past the strip", ten_pulses_closing_at(1300), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LongDigit digit(c.pulses);
        ASSERT_EQ(digit.strip.width, 1400);
        EXPECT_EQ(digit.cut, c.cut);
        if (c.cut == 0) EXPECT_EQ(digit.note_pixels(), 0);
        else EXPECT_GT(digit.note_pixels(), 150) << "a line of red text";
        EXPECT_EQ(digit.red_right_of_view(), 0) << "the note ends where the window's view ends";
    }
}

// The pulse that first fails to show whole, from the log alone, on either
// side of the strip's last millisecond; a digit that ended with nsi open
// has a last pulse without a closing.
TEST(StripLength, TheFirstPulseCutFromTheLog) {
    constexpr int32_t END = END_MARKER;
    const struct {
        std::vector<int32_t> log;
        int32_t cut;
    } cases[] = {
        {{END}, 0},
        {{0, 62, END}, 0},
        {{0, 1299, END}, 0},
        {{0, 1300, END}, 1},
        {{0, 62, 100, 1299, END}, 0},
        {{0, 62, 1299, 1300, END}, 2},
        {{0, 62, 1300, 1362, END}, 2},
        {{0, 62, 100, END}, 2},   // ended with nsi open
    };
    for (const auto& c : cases) {
        std::vector<int32_t> log = c.log;
        log.resize(NSI_LOG_ENTRIES, 0);
        EXPECT_EQ(first_pulse_cut(log.data(), NSI_LOG_ENTRIES), c.cut) << testing::PrintToString(c.log);
    }
    std::vector<int32_t> full(NSI_LOG_ENTRIES, 0);
    for (int32_t i = 0; i < NSI_LOG_ENTRIES; ++i) full[size_t(i)] = 10 * i;   // no marker: read no further than the log
    EXPECT_EQ(first_pulse_cut(full.data(), NSI_LOG_ENTRIES), 16) << "the 31st entry opens a pulse whose closing is past the log";
}

}  // namespace
