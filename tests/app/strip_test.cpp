// Test strips checked by their pixels: the traces at their levels and
// edges, the contact steps, the grid and background colours, and the texts
// where they belong (each found by its mark, drawn with the strip's font).
#include <gtest/gtest.h>

#include "app/shell/app_state.h"
#include "runtime/base/dates.h"
#include "runtime/base/strings.h"
#include "tests/app/program_run.h"
#include "tests/app/strip_pixels.h"

using namespace platform::sim;

namespace {

constexpr int32_t BLACK = rgb(0, 0, 0);
constexpr int32_t BACKGROUND = rgb(177, 255, 255);
constexpr int32_t FINE_GRID = rgb(250, 255, 255);
constexpr int32_t SCALE_BLUE = rgb(148, 162, 251);
constexpr int32_t SLOT_RED = rgb(255, 0, 0);

constexpr const char* IDEAL_NOTE = "- nur Beispiel für einen idealen Nummernschalter ! -";
constexpr const char* NO_NSA_NOTE = "- kein nsa extra angeschlossen -";
constexpr const char* NO_NSR_NOTE = "- kein nsr extra angeschlossen -";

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

// A text as the strip draws it.
struct StripText {
    std::string text;
    int32_t x, y, colour;
};

// A strip and the marks of texts, taken together during a run.
struct TakenStrip {
    StripPixels strip;
    std::vector<TextMark> marks;   // one per text asked for, in order
    std::vector<TextMark> stamps;  // date and time of the last few seconds
};

void take_at(ProgramRun& run, uint32_t ms, int32_t image, const std::vector<StripText>& texts, TakenStrip* taken) {
    run.at(ms, [=] {
        taken->strip = StripPixels::of_image(image);
        for (const StripText& t : texts) taken->marks.push_back(text_mark(t.text, t.x, t.y, t.colour));
        // The strip was drawn a moment of real time ago: any of the last seconds' stamps.
        for (DateValue date = current_date(), oldest = date - 5; date >= oldest; --date) {
            const int32_t top = temp_top();
            format_date("%dd.%mm.%yyyy", date);
            append_temp("  ");
            format_date("%hh:%ii:%ss", date);
            taken->stamps.push_back(text_mark(temp_text(top), 1255, 100, SCALE_BLUE));
            reset_temp(top);
        }
    });
}

bool shows_a_stamp(const TakenStrip& taken) {
    for (const TextMark& stamp : taken.stamps)
        if (shows_text(taken.strip, stamp)) return true;
    return false;
}

// Pulse n of a digit whose pulses start every 100 ms with breaks of break_ms:
// its number is centred over the break, 4 pixels to the left.
StripText pulse_number(int n, int32_t break_ms) {
    return {std::to_string(n), 100 * (n - 1) + break_ms / 2 - 4 + 100, 20, SCALE_BLUE};
}

TEST(StripTexts, TheIdealDialShowsItsLabelsNotesAndPulseNumbersButNoDate) {
    std::vector<StripText> texts = {
        {"nsi", 10, 17, BLACK},           {"nsr", 10, 67, BLACK},           {"nsa", 10, 117, BLACK},
        {"1", 0, 0, SLOT_RED},            {"zu", 31, 50, SCALE_BLUE},       {"auf", 31, 83, SCALE_BLUE},
        {"zu", 31, 100, SCALE_BLUE},      {"auf", 31, 133, SCALE_BLUE},     {"0", 90, 135, SCALE_BLUE},
        {"500", 590, 135, SCALE_BLUE},    {"900", 990, 135, SCALE_BLUE},    {IDEAL_NOTE, 150, 18, SCALE_BLUE},
        {IDEAL_NOTE, 150, 68, SCALE_BLUE}, {IDEAL_NOTE, 150, 118, SCALE_BLUE},
    };
    // Pulses 1 to 6 lie under the first note; right of x 1080 the nsa trace
    // crosses the time scale's numbers.
    for (int n = 7; n <= 10; ++n) texts.push_back(pulse_number(n, 62));
    // What the strip must not be taken to show: a pulse number 2 pixels off,
    // the slot number in another colour, the pulse numbers of 66-ms breaks.
    const std::vector<StripText> wrong = {{"10", 1029, 20, SCALE_BLUE}, {"10", 1027, 22, SCALE_BLUE},
                                          {"1", 0, 0, SCALE_BLUE}, pulse_number(8, 66)};
    std::vector<StripText> all = texts;
    all.insert(all.end(), wrong.begin(), wrong.end());
    ProgramRun run;
    TakenStrip taken;
    take_at(run, 500, IMAGE_STRIP_FIRST, all, &taken);
    run.click_at(600, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    ASSERT_EQ(taken.marks.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(shows_text(taken.strip, taken.marks[i]), i < texts.size()) << all[i].text << " at " << all[i].x << ", " << all[i].y;
    // No date: the box at 1255, 100 holds nothing blue but the 100-ms grid line.
    EXPECT_EQ(count_colour(taken.strip, SCALE_BLUE, 1255, 101, 45, 25) + count_colour(taken.strip, SCALE_BLUE, 1301, 101, 98, 25), 0);
    EXPECT_FALSE(shows_a_stamp(taken));
}

// A measured digit: the notes for contacts that are not wired, the date and
// time, the slot number in red, the pulse numbers over their breaks.
TEST(StripTexts, AMeasuredStripShowsItsNotesDateSlotAndPulseNumbers) {
    struct Case {
        const char* name;
        unsigned wiring;
        bool no_nsa_note, no_nsr_note;
    };
    for (const Case& c : {Case{"all wired", DIAL_WIRED_ALL, false, false},
                          Case{"no nsa", DIAL_WIRED_NSI | DIAL_WIRED_NSR, true, false},
                          Case{"no nsr", DIAL_WIRED_NSI | DIAL_WIRED_NSA, false, true},
                          Case{"nsi alone", DIAL_WIRED_NSI, true, true}}) {
        SCOPED_TRACE(c.name);
        SimDial dial(c.wiring);
        DialTiming timing;
        timing.break_ms = 70;
        timing.make_ms = 30;
        ProgramRun run;
        dial.start_at(run.start_reading() + 2000).digit(3, timing).pause(1000).digit(2, timing).pause(1000);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.click_at(1000, GADGET_START_TOGGLE);
        const std::vector<StripText> first = {
            {"1", 0, 0, SLOT_RED}, {NO_NSA_NOTE, 150, 118, SCALE_BLUE}, {NO_NSR_NOTE, 150, 68, SCALE_BLUE},
            {IDEAL_NOTE, 150, 18, SCALE_BLUE}, pulse_number(1, 70), pulse_number(2, 70), pulse_number(3, 70)};
        TakenStrip one, two;
        const uint32_t end = 2000 + dial.end_ms();
        take_at(run, end - 100, IMAGE_STRIP_FIRST, first, &one);
        take_at(run, end - 100, IMAGE_STRIP_FIRST + 1, {{"2", 0, 0, SLOT_RED}, {"1", 0, 0, SLOT_RED}, pulse_number(2, 70)}, &two);
        run.click_at(end, GADGET_START_TOGGLE);
        run.click_at(end + 100, GADGET_END);
        EXPECT_EQ(run.run(), 0);
        ASSERT_EQ(one.marks.size(), first.size());
        ASSERT_EQ(two.marks.size(), 3u);
        EXPECT_TRUE(shows_text(one.strip, one.marks[0])) << "slot number 1";
        EXPECT_EQ(shows_text(one.strip, one.marks[1]), c.no_nsa_note);
        EXPECT_EQ(shows_text(one.strip, one.marks[2]), c.no_nsr_note);
        EXPECT_FALSE(shows_text(one.strip, one.marks[3])) << "no example note";
        for (size_t i = 4; i < 7; ++i) EXPECT_TRUE(shows_text(one.strip, one.marks[i])) << "pulse " << i - 3;
        EXPECT_TRUE(shows_a_stamp(one)) << "date and time";
        EXPECT_TRUE(shows_text(two.strip, two.marks[0])) << "slot number 2";
        EXPECT_FALSE(shows_text(two.strip, two.marks[1]));
        EXPECT_TRUE(shows_text(two.strip, two.marks[2])) << "pulse 2 of the second digit";
        EXPECT_TRUE(shows_a_stamp(two));
    }
}

}  // namespace
