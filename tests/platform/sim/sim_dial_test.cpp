#include "platform/sim/sim_dial.h"

#include <gtest/gtest.h>

#include "platform/serial_driver.h"

namespace platform::sim {
namespace {

// The levels of all three contacts at a reading, as "nsi nsa nsr".
std::string levels(const SimDial& dial, uint32_t reading) {
    return std::to_string(dial.level(DIAL_NSI, reading)) + std::to_string(dial.level(DIAL_NSA, reading)) +
           std::to_string(dial.level(DIAL_NSR, reading));
}

TEST(SimDial, DigitZeroHasTheEdgesOfAWellAdjustedDial) {
    SimDial dial;
    dial.digit(0);
    const auto nsi = dial.edges(DIAL_NSI);
    ASSERT_EQ(nsi.size(), 20u);
    // First opening after the 200 ms wind-up; relative to it: 0, 62, 100, 162, ..., 900, 962.
    const uint32_t t0 = nsi[0].at_ms;
    EXPECT_EQ(t0, 200u);
    for (size_t i = 0; i < nsi.size(); ++i) {
        EXPECT_EQ(nsi[i].at_ms - t0, (i / 2) * 100 + (i % 2) * 62) << "edge " << i;
        EXPECT_EQ(nsi[i].level, int(i % 2)) << "even edges open, odd edges close";
    }
    const auto nsa = dial.edges(DIAL_NSA);
    const auto nsr = dial.edges(DIAL_NSR);
    ASSERT_EQ(nsa.size(), 2u);
    ASSERT_EQ(nsr.size(), 2u);
    EXPECT_EQ(nsa[0].at_ms, 0u);
    EXPECT_EQ(nsa[0].level, 1);
    EXPECT_EQ(nsa[1].at_ms - t0, 980u);   // back at rest 18 ms after the last closing
    EXPECT_EQ(nsa[1].level, 0);
    EXPECT_EQ(nsr[0].level, 0);
    EXPECT_EQ(nsr[1].at_ms - t0, 980u);
    EXPECT_EQ(nsr[1].level, 1);
    EXPECT_EQ(dial.end_ms(), t0 + 980);
}

TEST(SimDial, LevelsFollowTheWheelAroundOneDigit) {
    SimDial dial;
    dial.pause(100).digit(2);   // wind-up 100..300, pulses 300-362 and 400-462, rest from 480
    struct Case {
        uint32_t t;
        const char* nsi_nsa_nsr;
    };
    const Case cases[] = {
        {0, "101"},   {99, "101"},  {100, "110"}, {299, "110"}, {300, "010"}, {361, "010"},
        {362, "110"}, {400, "010"}, {462, "110"}, {479, "110"}, {480, "101"}, {100000, "101"},
    };
    for (const Case& c : cases) EXPECT_EQ(levels(dial, c.t), c.nsi_nsa_nsr) << "at " << c.t;
}

TEST(SimDial, UnwiredContactsReadOpenAndMakeNoEdges) {
    SimDial dial(DIAL_WIRED_NSI);
    dial.digit(3);
    EXPECT_EQ(levels(dial, 50), "100");
    EXPECT_EQ(levels(dial, 200), "000");
    EXPECT_TRUE(dial.edges(DIAL_NSA).empty());
    EXPECT_TRUE(dial.edges(DIAL_NSR).empty());
    EXPECT_EQ(dial.edges().size(), 6u);
    dial.wire(0);
    EXPECT_EQ(levels(dial, 50), "000");   // nothing connected: nsi reads open too
}

TEST(SimDial, EachPulseAndTheFirstBreakMayDiffer) {
    SimDial dial;
    dial.pulses({{70, 30}, {60, 45}, {55, 0}}, {.nsa_wind_up_ms = 150, .nsr_wind_up_ms = 120,
                                               .nsa_run_down_ms = 10, .nsr_run_down_ms = 25});
    std::vector<uint32_t> nsi;
    for (const DialEdge& e : dial.edges(DIAL_NSI)) nsi.push_back(e.at_ms);
    EXPECT_EQ(nsi, (std::vector<uint32_t>{150, 220, 250, 310, 355, 410}));
    EXPECT_EQ(dial.edges(DIAL_NSA)[0].at_ms, 0u);
    EXPECT_EQ(dial.edges(DIAL_NSR)[0].at_ms, 30u);
    EXPECT_EQ(dial.edges(DIAL_NSA)[1].at_ms, 420u);
    EXPECT_EQ(dial.edges(DIAL_NSR)[1].at_ms, 435u);
    EXPECT_EQ(dial.end_ms(), 435u);

    SimDial first_long;
    first_long.pulses(2, {.first_break_ms = 90, .nsa_wind_up_ms = 0, .nsr_wind_up_ms = 0});
    std::vector<uint32_t> edges;
    for (const DialEdge& e : first_long.edges(DIAL_NSI)) edges.push_back(e.at_ms);
    EXPECT_EQ(edges, (std::vector<uint32_t>{0, 90, 128, 190}));
}

TEST(SimDial, BounceFlickersAfterChosenEdgesOnly) {
    SimDial dial(DIAL_WIRED_NSI);
    dial.pulses(2, {.nsa_wind_up_ms = 0, .nsr_wind_up_ms = 0}).bounce(DIAL_NSI, 1, 2, 1);
    // Edge 1 is the first closing at 62: open again 63, closed 64, open 65, closed 66.
    const int expected[] = {0, 1, 0, 1, 0, 1, 1};
    for (uint32_t t = 61; t <= 67; ++t) EXPECT_EQ(dial.level(DIAL_NSI, t), expected[t - 61]) << "at " << t;
    EXPECT_EQ(dial.level(DIAL_NSI, 100), 0) << "the second pulse opens undisturbed";
    EXPECT_EQ(dial.level(DIAL_NSI, 101), 0);
    EXPECT_EQ(dial.edges(DIAL_NSI).size(), 4u) << "flickers are not edges";

    SimDial every(DIAL_WIRED_NSI);
    every.pulses(2, {.nsa_wind_up_ms = 0, .nsr_wind_up_ms = 0}).bounce(DIAL_NSI, DIAL_EVERY_EDGE, 1, 2);
    for (uint32_t edge : {0u, 62u, 100u, 162u}) {
        const int after = every.level(DIAL_NSI, edge);
        EXPECT_EQ(every.level(DIAL_NSI, edge + 2), 1 - after) << "flicker after " << edge;
        EXPECT_EQ(every.level(DIAL_NSI, edge + 4), after) << "settled after " << edge;
    }
}

TEST(SimDial, ChangesCountEveryFlickerUpToTheReading) {
    SimDial dial(DIAL_WIRED_NSI | DIAL_WIRED_NSA);
    dial.pulses(2, {.nsa_wind_up_ms = 10, .nsr_wind_up_ms = 0}).bounce(DIAL_NSI, 1, 2, 1);
    dial.pause(10).set_contact(DIAL_NSI, 0).set_contact(DIAL_NSI, 1);   // out and back within one millisecond
    // nsi: opening at 10, closing at 72 with two flickers to 76, opening 110, closing 172.
    struct Case {
        uint32_t at;
        uint32_t nsi;
    };
    for (const Case c : {Case{9, 0}, Case{10, 1}, Case{72, 2}, Case{74, 4}, Case{76, 6}, Case{172, 8}, Case{199, 8},
                         Case{200, 10}}) {
        EXPECT_EQ(dial.changes(DIAL_NSI, c.at), c.nsi) << "at " << c.at;
    }
    EXPECT_EQ(dial.level(DIAL_NSI, 200), 1) << "the flicker at 200 is invisible to any reading";
    EXPECT_EQ(dial.changes(DIAL_NSA, 1000), 2u);
    EXPECT_EQ(dial.changes(DIAL_NSR, 1000), 0u) << "not wired";
}

TEST(SimDial, RunsOnClockReadingsAcrossTheWrap) {
    SimDial dial;
    dial.start_at(0xFFFFFF80u).digit(1);   // 128 ms before the wrap; the opening at script time 200 lies past it
    EXPECT_EQ(levels(dial, 0xFFFFFF80u - 5), "101") << "before the script the dial rests";
    EXPECT_EQ(levels(dial, 0xFFFFFF80u), "110");
    EXPECT_EQ(dial.reading_at(200), 72u);
    EXPECT_EQ(dial.level(DIAL_NSI, 71), 1);
    EXPECT_EQ(dial.level(DIAL_NSI, 72), 0);
    EXPECT_EQ(dial.level(DIAL_NSI, 134), 1);
}

TEST(SimDial, StatusBitsAndUnplugging) {
    SimDial dial;
    dial.pause(10).set_contact(DIAL_NSR, 0).pause(10).unplug();
    EXPECT_EQ(dial.status_bits(0), MS_RLSD_ON | MS_DSR_ON);
    EXPECT_EQ(dial.status_bits(15), uint32_t(MS_RLSD_ON));
    EXPECT_FALSE(dial.unplugged(19));
    EXPECT_TRUE(dial.unplugged(20));
    EXPECT_TRUE(dial.unplugged(5000));
}

}  // namespace
}  // namespace platform::sim
