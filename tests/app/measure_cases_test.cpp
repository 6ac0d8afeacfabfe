// The measurement's finer rules: debouncing, the nsa contact starting a new
// digit, nsr edges at any time, the slot wrap, the clock's wrap, overlong
// digits and contact bounce with and without the compensation delay.
#include <gtest/gtest.h>

#include "app/shell/app_state.h"
#include "tests/app/program_run.h"

using namespace platform::sim;

namespace {

constexpr uint32_t TEST_ON_MS = 1000;
constexpr uint32_t DIAL_START_MS = 2000;

std::vector<int32_t> lit_lamps() {
    std::vector<int32_t> lit;
    for (int32_t lamp = GADGET_PULSE_LAMP_FIRST; lamp < GADGET_PULSE_LAMP_FIRST + PULSE_LAMPS; ++lamp) {
        int32_t image = shown_image(lamp);
        if (image == IMAGE_LAMP_GREEN_ON || image == IMAGE_LAMP_RED_ON) lit.push_back(lamp);
    }
    return lit;
}

std::vector<int32_t> lamps_upto(int32_t last) {
    std::vector<int32_t> lamps;
    for (int32_t lamp = GADGET_PULSE_LAMP_FIRST; lamp <= last; ++lamp) lamps.push_back(lamp);
    return lamps;
}

// A run with the dial on COM5; `ep` is typed at the EP question first (empty: not asked).
struct Bench {
    Bench(SimDial& dial, const char* ep = "", uint32_t clock_start = 100000) : run(clock_start), dial(dial) {
        dial.start_at(run.start_reading() + DIAL_START_MS);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        if (ep[0] != '\0') {
            run.dialogs.answer_message(platform::ANSWER_OK).answer_text(ep);  // the port message comes first
            run.click_at(500, GADGET_EP);
        }
        run.click_at(TEST_ON_MS, GADGET_START_TOGGLE);
    }
    uint32_t edge(DialContact contact, int n) const {
        auto edges = dial.edges(contact);
        return DIAL_START_MS + edges.at(n < 0 ? edges.size() + n : size_t(n)).at_ms;
    }
    size_t strips() const { return run.sim.tone.calls().size() - 1; }   // tones after the start-up example
    int finish() {
        uint32_t end = DIAL_START_MS + dial.end_ms() + 500;
        run.click_at(end, GADGET_START_TOGGLE);
        run.click_at(end + 100, GADGET_END);
        return run.run();
    }
    ProgramRun run;
    SimDial& dial;
};

TEST(Sampling, AGlitchShorterThanTheBounceDelayRecordsNoEdge) {
    for (const char* ep : {"1", "3"}) {
        SimDial dial(DIAL_WIRED_NSI);
        dial.pause(100).set_contact(DIAL_NSI, 0).pause(1).set_contact(DIAL_NSI, 1).pause(1000);
        Bench b(dial, ep);
        std::vector<int32_t> lit;
        b.run.at(b.edge(DIAL_NSI, -1) + 10, [&] { lit = lit_lamps(); });
        EXPECT_EQ(b.finish(), 0);
        if (ep[0] == '1') EXPECT_EQ(lit, lamps_upto(1001)) << "without delay a 1 ms glitch is a pulse";
        else EXPECT_TRUE(lit.empty()) << "the two readings 2 ms apart never agree on the glitch";
    }
}

TEST(Sampling, TheThirdNsaEdgeClearsTheLampsAndStartsTheNextDigit) {
    SimDial dial;  // nsa and nsr wired: no silence reset
    dial.digit(3).pause(1500).digit(2).pause(1000);
    Bench b(dial);
    auto nsa = dial.edges(DIAL_NSA);
    ASSERT_EQ(nsa.size(), 4u);
    const uint32_t third = DIAL_START_MS + nsa[2].at_ms;
    std::vector<int32_t> before, after;
    int32_t nsa_lamp = -1;
    b.run.at(third - 5, [&] { before = lit_lamps(); });
    b.run.at(third + 1, [&] {
        after = lit_lamps();
        nsa_lamp = shown_image(GADGET_CONTACT_LAMP_NSA);
    });
    EXPECT_EQ(b.finish(), 0);
    EXPECT_EQ(before, lamps_upto(1003)) << "with nsa wired the lamps stay after the evaluation";
    EXPECT_TRUE(after.empty());
    EXPECT_EQ(nsa_lamp, IMAGE_LAMP_YELLOW_ON) << "the wind-up closes nsa";
    EXPECT_EQ(b.strips(), 2u);
}

TEST(Sampling, NsrEdgesMoveItsLampWhileNoDigitIsDialled) {
    SimDial dial(DIAL_WIRED_NSI | DIAL_WIRED_NSR);
    dial.pause(100).set_contact(DIAL_NSR, 0).pause(300).set_contact(DIAL_NSR, 1).pause(300);
    Bench b(dial);
    int32_t open = -1, closed = -1;
    b.run.at(DIAL_START_MS + 200, [&] { open = shown_image(GADGET_CONTACT_LAMP_NSR); });
    b.run.at(DIAL_START_MS + 500, [&] { closed = shown_image(GADGET_CONTACT_LAMP_NSR); });
    EXPECT_EQ(b.finish(), 0);
    EXPECT_EQ(open, IMAGE_LAMP_YELLOW_OFF);
    EXPECT_EQ(closed, IMAGE_LAMP_YELLOW_ON);
}

TEST(Sampling, TheEleventhDigitGoesToSlotOneAndTheStripAreaShrinks) {
    SimDial dial;
    for (int i = 0; i < 11; ++i) dial.digit(2).pause(800);
    Bench b(dial);
    struct Area {
        int32_t width, position, strip_image;
    };
    std::vector<Area> seen;
    auto look = [&] {
        seen.push_back({get_gadget_attribute(GADGET_STRIP_AREA, ATTRIBUTE_SCROLL_INNER_WIDTH),
                        get_gadget_attribute(GADGET_STRIP_AREA, ATTRIBUTE_SCROLL_X), shown_image(GADGET_STRIP_FIRST)});
    };
    auto nsa = dial.edges(DIAL_NSA);
    b.run.at(DIAL_START_MS + nsa[19].at_ms + 500, look);   // after the tenth digit
    b.run.at(DIAL_START_MS + nsa[21].at_ms + 500, look);   // after the eleventh
    EXPECT_EQ(b.finish(), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].width, 14500);
    EXPECT_EQ(seen[0].position, 13050);
    EXPECT_EQ(seen[1].width, 1450);
    EXPECT_EQ(seen[1].position, 0);
    EXPECT_EQ(seen[1].strip_image, IMAGE_STRIP_FIRST);
    EXPECT_EQ(b.strips(), 11u);
}

TEST(Sampling, DigitsAcrossTheClockWrapAreMeasuredAsAnyOther) {
    // The clock passes 2^32 in the middle of the second digit.
    const uint32_t start = 0u - (DIAL_START_MS + 1500);
    SimDial dial(DIAL_WIRED_NSI);
    dial.digit(5).pause(1000).digit(5).pause(1000);
    Bench b(dial, "", start);
    std::vector<std::string> texts;
    auto look = [&] { texts.push_back(gadget_text(GADGET_FREQ_VALUE) + " " + gadget_text(GADGET_RATIO_VALUE)); };
    b.run.at(b.edge(DIAL_NSI, 9) + 400, look);
    b.run.at(b.edge(DIAL_NSI, -1) + 400, look);
    EXPECT_EQ(b.finish(), 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"10.0 38", "10.0 38"}));
    EXPECT_EQ(b.strips(), 2u);
}

TEST(Sampling, ClockReadingsAbove2To31StillResetAfterTheEvaluation) {
    // Readings of 2^31 and more: the relative log must not stop the reset.
    SimDial dial(DIAL_WIRED_NSI);
    dial.digit(2).pause(1000).digit(3).pause(1000);
    Bench b(dial, "", 0x90000000u);
    std::vector<int32_t> lit;
    b.run.at(b.edge(DIAL_NSI, -1) + 50, [&] { lit = lit_lamps(); });
    EXPECT_EQ(b.finish(), 0);
    EXPECT_EQ(lit, lamps_upto(1003)) << "the second digit counts from 1 again";
    EXPECT_EQ(b.strips(), 2u);
}

TEST(Sampling, AnOverlongDigitKeepsItsLogInBounds) {
    // 20 pulses: 40 edges, more than the log holds; the rest only moves the contact lamp.
    SimDial dial(DIAL_WIRED_NSI);
    dial.pulses(20).pause(1000).digit(2).pause(1000);
    Bench b(dial);
    std::string frequency;
    b.run.at(b.edge(DIAL_NSI, 39) + 400, [&] { frequency = gadget_text(GADGET_FREQ_VALUE); });
    EXPECT_EQ(b.finish(), 0);
    EXPECT_EQ(frequency, "10.0") << "evaluated over the first 15 pulses";
    EXPECT_EQ(b.strips(), 2u);
}

TEST(Sampling, ContactBounceNeedsTheCompensationDelay) {
    // Every nsi edge bounces twice for 1 ms.
    for (const char* ep : {"1", "10"}) {
        SimDial dial(DIAL_WIRED_NSI);
        dial.digit(5).bounce(DIAL_NSI, DIAL_EVERY_EDGE, 2, 1).pause(1000);
        Bench b(dial, ep);
        std::vector<int32_t> lit;
        std::string ep_text;
        b.run.at(b.edge(DIAL_NSI, -1) + 50, [&] {
            lit = lit_lamps();
            ep_text = gadget_text(GADGET_EP);
        });
        EXPECT_EQ(b.finish(), 0);
        SCOPED_TRACE(ep);
        if (ep[0] == '1' && ep[1] == '\0') {
            EXPECT_EQ(ep_text, "EP1");
            EXPECT_GT(lit.size(), 5u) << "every flicker counts as a pulse";
        } else {
            EXPECT_EQ(ep_text, "EP10");
            EXPECT_EQ(lit, lamps_upto(1005)) << "9 ms between the readings rides out the bounce";
        }
    }
}

}  // namespace
