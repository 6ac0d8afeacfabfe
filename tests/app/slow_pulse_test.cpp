// Long breaks of the impulse contact: a slow first pulse (the commonest
// fault of a worn dial) or a dragging break later in the digit must neither
// split the digit nor swap its breaks and makes, with nsi alone (the
// two-wire connection) as with nsa and nsr wired.
#include <gtest/gtest.h>

#include "app/shell/app_state.h"
#include "tests/app/program_run.h"

using namespace platform::sim;

namespace {

constexpr uint32_t TEST_ON_MS = 1000;
constexpr uint32_t DIAL_START_MS = 2000;

struct Seen {
    std::string gauges;   // frequency text and track bar, share text and track bar
    int lamps_lit = -1;   // pulse lamps lit after the last edge, before the evaluation
    size_t strips = 0;
};

std::string gauges() {
    return gadget_text(GADGET_FREQ_VALUE) + " " + std::to_string(gadget_state(GADGET_FREQ_TRACK)) + " " +
           gadget_text(GADGET_RATIO_VALUE) + " " + std::to_string(gadget_state(GADGET_RATIO_TRACK));
}

int lamps_lit() {
    int lit = 0;
    for (int32_t lamp = GADGET_PULSE_LAMP_FIRST; lamp < GADGET_PULSE_LAMP_FIRST + PULSE_LAMPS; ++lamp) {
        const int32_t image = shown_image(lamp);
        lit += image == IMAGE_LAMP_GREEN_ON || image == IMAGE_LAMP_RED_ON;
    }
    return lit;
}

// Dials the pulses once on COM5 and reads the window.
Seen dial_and_read(const std::vector<DialPulse>& pulses, unsigned wiring) {
    ProgramRun run;
    SimDial dial(wiring);
    dial.start_at(run.start_reading() + DIAL_START_MS).pulses(pulses).pause(1000);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.click_at(TEST_ON_MS, GADGET_START_TOGGLE);
    const uint32_t last = DIAL_START_MS + dial.edges(DIAL_NSI).back().at_ms;
    Seen seen;
    run.at(last + 50, [&] { seen.lamps_lit = lamps_lit(); });
    run.at(last + 500, [&] { seen.gauges = gauges(); });
    run.click_at(DIAL_START_MS + dial.end_ms(), GADGET_START_TOGGLE);
    run.click_at(DIAL_START_MS + dial.end_ms() + 100, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    seen.strips = run.sim.tone.calls().size() - 1;   // the ideal dial at start plays the first
    return seen;
}

struct LongBreakCase {
    const char* name;
    size_t pulse;        // index of the pulse whose break is long
    uint32_t break_ms;
    const char* gauges;  // what a dial of five such pulses reads
    int lamps_nsi_only;
    int lamps_with_nsa;
};

void PrintTo(const LongBreakCase& c, std::ostream* os) { *os << c.name; }

class LongBreak : public ::testing::TestWithParam<LongBreakCase> {};

// Five pulses of 62 ms open and 38 closed, one break made long. Swapped
// edges would read a closed share of about 62 %, a split digit two strips.
TEST_P(LongBreak, NeitherSplitsNorSwapsTheDigit) {
    const LongBreakCase& c = GetParam();
    std::vector<DialPulse> pulses(5, DialPulse{62, 38});
    pulses[c.pulse].break_ms = c.break_ms;
    for (unsigned wiring : {unsigned(DIAL_WIRED_NSI), unsigned(DIAL_WIRED_ALL)}) {
        SCOPED_TRACE(wiring == DIAL_WIRED_ALL ? "nsa and nsr wired" : "nsi only");
        const Seen seen = dial_and_read(pulses, wiring);
        EXPECT_EQ(seen.gauges, c.gauges);
        EXPECT_EQ(seen.lamps_lit, wiring == DIAL_WIRED_ALL ? c.lamps_with_nsa : c.lamps_nsi_only);
        EXPECT_EQ(seen.strips, 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trains, LongBreak,
    ::testing::Values(
        // The first break counts in neither sum.
        LongBreakCase{"FirstBreak91", 0, 91, "10.0 20 38 38", 5, 5},
        LongBreakCase{"FirstBreak120", 0, 120, "10.0 20 38 38", 5, 5},
        LongBreakCase{"FirstBreak200", 0, 200, "10.0 20 38 38", 5, 5},
        LongBreakCase{"FirstBreak250", 0, 250, "10.0 20 38 38", 5, 5},
        // Past 250 ms nsi alone ends the first pulse unmeasured; its closing
        // starts nothing, and the other four still read right.
        LongBreakCase{"FirstBreak300", 0, 300, "10.0 20 38 38", 4, 5},
        // A long break inside the digit is part of its timing: 538 ms over four periods.
        LongBreakCase{"SecondBreak200", 1, 200, "7.4 15 28 28", 5, 5},
        LongBreakCase{"ThirdBreak150", 2, 150, "8.2 16 31 31", 5, 5}),
    [](const ::testing::TestParamInfo<LongBreakCase>& info) { return std::string(info.param.name); });

}  // namespace
