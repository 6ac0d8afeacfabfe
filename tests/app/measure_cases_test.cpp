// The measurement's finer rules: debouncing, the nsa contact starting a new
// digit, nsr edges at any time, the slot wrap, the clock's wrap, overlong
// digits and contact bounce with and without the compensation delay.
#include <gtest/gtest.h>

#include "app/shell/app_state.h"
#include "runtime/gui/gui.h"
#include "tests/app/program_run.h"
#include "tests/app/strip_pixels.h"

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

// The four read-outs as one text: frequency text and track bar, share text and track bar.
std::string gauges() {
    return gadget_text(GADGET_FREQ_VALUE) + " " + std::to_string(gadget_state(GADGET_FREQ_TRACK)) + " " +
           gadget_text(GADGET_RATIO_VALUE) + " " + std::to_string(gadget_state(GADGET_RATIO_TRACK));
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

TEST(Sampling, AnOverlongDigitIsEvaluatedOverItsFirstFifteenPulses) {
    // 20 pulses, 40 edges: the log holds 30, the rest only moves the contact
    // lamp. The pulses differ so that any other choice reads differently:
    // 14 pulses give 10.0 and 38, 16 give 9.7, the last 15 give 8.7 and 41,
    // the five left over as a digit of their own 7.1 and 42.
    std::vector<DialPulse> pulses(13, DialPulse{62, 38});
    pulses.push_back({62, 60});
    pulses.push_back({50, 60});
    pulses.insert(pulses.end(), 5, DialPulse{80, 60});
    SimDial dial(DIAL_WIRED_NSI);
    dial.pulses(pulses).pause(1000).digit(2).pause(1000);
    Bench b(dial);
    std::string frequency, percent;
    intptr_t frequency_track = -1, percent_track = -1;
    std::vector<int32_t> lit;
    b.run.at(b.edge(DIAL_NSI, 39) - 1, [&] { lit = lit_lamps(); });
    b.run.at(b.edge(DIAL_NSI, 39) + 400, [&] {
        frequency = gadget_text(GADGET_FREQ_VALUE);
        frequency_track = gadget_state(GADGET_FREQ_TRACK);
        percent = gadget_text(GADGET_RATIO_VALUE);
        percent_track = gadget_state(GADGET_RATIO_TRACK);
    });
    EXPECT_EQ(b.finish(), 0);
    EXPECT_EQ(frequency, "9.9") << "14 periods of 1410 ms";
    EXPECT_EQ(frequency_track, 20);
    EXPECT_EQ(percent, "39") << "554 ms closed of 1410";
    EXPECT_EQ(percent_track, 39);
    EXPECT_EQ(lit, lamps_upto(GADGET_PULSE_LAMP_FIRST + PULSE_LAMPS - 1));
    EXPECT_EQ(b.strips(), 2u) << "one strip for the long digit, one for the 2";
}

// The nsi log has 31 entries: 30 edges and the end marker. A digit of 20
// pulses makes 40 edges; the log stops at 30 while the dial goes on, and
// the evaluation writes the marker into the last entry, nothing past it.
// Each pulse opens 1 ms longer than the one before, so the times show which
// 30 edges were kept. The log is read once the digit counts as evaluated
// (the strip's tone lets time pass inside the evaluation), before the
// silence resets the digit.
TEST(Sampling, TheNsiLogHoldsTheFirstThirtyEdgesAndEndsWithTheMarker) {
    std::vector<DialPulse> pulses;
    for (uint32_t k = 0; k < 20; ++k) pulses.push_back({60 + k, 40});
    SimDial dial(DIAL_WIRED_NSI);
    dial.pulses(pulses).pause(1000);
    Bench b(dial);
    const std::vector<DialEdge> edges = dial.edges(DIAL_NSI);
    ASSERT_EQ(edges.size(), 40u);
    int32_t most_edges = 0, logged = -1, seen = -1;
    std::vector<int32_t> log;
    for (uint32_t ms = b.edge(DIAL_NSI, 0); ms < b.edge(DIAL_NSI, 39) + 500; ++ms)
        b.run.at(ms, [&] {
            most_edges = std::max(most_edges, app.nsi_edges);
            if (app.digit_evaluated == 0 || logged >= 0) return;
            logged = app.nsi_edges;
            seen = app.digit_edges_seen;
            log.assign(app.nsi_log, app.nsi_log + NSI_LOG_ENTRIES);
        });
    EXPECT_EQ(b.finish(), 0);
    EXPECT_EQ(most_edges, NSI_LOG_ENTRIES - 1) << "the log never holds more than 30 edges";
    EXPECT_EQ(logged, NSI_LOG_ENTRIES - 1) << "edges in the log when evaluated (-1: never)";
    EXPECT_EQ(seen, 40) << "the ten edges past the log were seen, not logged";
    ASSERT_EQ(log.size(), size_t(NSI_LOG_ENTRIES));
    for (size_t i = 0; i + 1 < log.size(); ++i)
        EXPECT_EQ(log[i], int32_t(edges[i].at_ms - edges[0].at_ms)) << "edge " << i;
    EXPECT_EQ(log.back(), END_MARKER);
    EXPECT_EQ(b.strips(), 1u);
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

// Serves the dial, but for a few passes after arm() replaces nsi (DCD) by
// a level of its own per pass: passes that run within one millisecond, while
// the window queue is full, see edges no simulated dial can make.
class PassEdges final : public platform::SerialDriver {
public:
    explicit PassEdges(SimSerialDriver& inner) : inner_(inner) { platform::install_serial_driver(this); }
    ~PassEdges() override { platform::install_serial_driver(&inner_); }
    // From the next pass on, pass k sees nsi at levels[k]; every pass reads the status four times.
    void arm(std::vector<int> levels) {
        levels_ = std::move(levels);
        reads_ = 0;
    }
    platform::SerialHandle open(const char* name) override { return inner_.open(name); }
    bool set_queue_sizes(platform::SerialHandle h, int32_t i, int32_t o) override { return inner_.set_queue_sizes(h, i, o); }
    bool read_config(platform::SerialHandle h, platform::SerialConfig* c) override { return inner_.read_config(h, c); }
    bool write_config(platform::SerialHandle h, const platform::SerialConfig& c) override { return inner_.write_config(h, c); }
    bool set_timeouts(platform::SerialHandle h, const platform::SerialTimeouts& t) override { return inner_.set_timeouts(h, t); }
    bool control(platform::SerialHandle h, platform::SerialControlRequest r) override { return inner_.control(h, r); }
    void close(platform::SerialHandle h) override { inner_.close(h); }
    bool modem_status(platform::SerialHandle h, uint32_t* bits) override {
        if (!inner_.modem_status(h, bits)) return false;
        const size_t pass = size_t(reads_++ / 4);
        if (pass < levels_.size()) *bits = (*bits & ~uint32_t(platform::MS_RLSD_ON)) | (levels_[pass] ? platform::MS_RLSD_ON : 0u);
        return true;
    }

private:
    SimSerialDriver& inner_;
    std::vector<int> levels_;
    uint64_t reads_ = 0;
};

// Queued window events: each pass takes one without waiting, so the clock stands still.
void fill_event_queue(int count) {
    for (int i = 0; i < count; ++i) post_simple_event(EVENT_COLLAPSE_LIMIT + i, 0, WINDOW_MAIN, -1);
}

constexpr int32_t BLACK = rgb(0, 0, 0);

TEST(WithNsa, ADigitEndingWithNsiOpenIsEvaluatedOverItsCompletePulsesAndDrawnOpen) {
    // Three pulses of 65 ms open and 40 closed; 18 ms after the last closing
    // nsi opens again and stays open for 600 ms: seven edges.
    DialTiming timing;
    timing.break_ms = 65;
    timing.make_ms = 40;
    SimDial dial;
    dial.digit(3, timing).set_contact(DIAL_NSI, 0).pause(600).set_contact(DIAL_NSI, 1).pause(500);
    Bench b(dial);
    const uint32_t opening = b.edge(DIAL_NSI, -2);
    std::string seen;
    StripPixels strip;
    b.run.at(opening + 500, [&] {
        seen = gauges();
        strip = StripPixels::of_image(IMAGE_STRIP_FIRST);
    });
    EXPECT_EQ(b.finish(), 0);
    EXPECT_EQ(seen, "9.5 19 38 38") << "the three complete pulses count, the last opening does not";
    EXPECT_EQ(b.strips(), 1u);
    ASSERT_FALSE(strip.empty());
    const int32_t open_x = 100 + 3 * 105 - 40 + 18;  // last closing at 275 ms, then 18 ms
    for (int32_t x = open_x; x < STRIP_WIDTH; x += 7) EXPECT_EQ(strip.at(x, 40), BLACK) << "open to the right edge, x " << x;
    for (int32_t y = 10; y <= 40; y += 5) EXPECT_EQ(strip.at(open_x, y), BLACK) << "the opening edge, y " << y;
    EXPECT_NE(strip.at(open_x + 100, 10), BLACK) << "not closed after the last opening";
}

TEST(WithNsa, ADigitWhoseEdgesAllFallInOneMillisecondReadsZero) {
    // nsa closes; then four passes in the same millisecond see nsi open, close, open, close.
    SimDial dial(DIAL_WIRED_NSI | DIAL_WIRED_NSA);
    dial.pause(100).set_contact(DIAL_NSA, 1).pause(700).set_contact(DIAL_NSA, 0).pause(500);
    Bench b(dial);
    PassEdges edges(b.run.sim.serial);
    const uint32_t at = DIAL_START_MS + 300;
    std::vector<int32_t> lit;
    std::string seen;
    b.run.at(at, [&] {
        edges.arm({0, 1, 0, 1});
        fill_event_queue(6);
    });
    b.run.at(at + 1, [&] { lit = lit_lamps(); });
    b.run.at(at + 600, [&] { seen = gauges(); });   // nsa opens at + 500: the wheel is back, the digit over
    EXPECT_EQ(b.finish(), 0);
    EXPECT_EQ(lit, lamps_upto(1002)) << "two pulses recorded within one millisecond";
    EXPECT_EQ(seen, "0.0 14 0 0") << "no time to measure: zero, the frequency bar at the foot of its range";
    EXPECT_EQ(b.strips(), 1u) << "evaluated and drawn once";
}

// The wind-up of the next digit moves nsa and nsr within a few milliseconds
// of each other, in either order. When nsr switches first, its edge is seen
// a pass or more before nsa's edge starts the new digit; it still belongs to
// the new digit: its log, series data and strip step must have it.
TEST(WithNsa, AnNsrEdgeOfTheNextWindUpBelongsToTheNewDigitWhicheverContactSwitchesFirst) {
    struct Case {
        const char* name;
        uint32_t nsa_wind_up_ms, nsr_wind_up_ms;   // before the first opening of the second digit
        uint32_t stall_ms;                         // the machine stalls right after nsr's edge
    };
    for (const Case& c : {Case{"together", 200, 200, 0}, Case{"nsr 1 ms first", 200, 201, 0},
                          Case{"nsr 3 ms first", 200, 203, 0}, Case{"nsr 2 ms after", 202, 200, 0},
                          Case{"nsr 3 ms first, then a 40 ms stall", 200, 203, 40}}) {
        SCOPED_TRACE(c.name);
        SimDial dial;
        DialTiming timing;
        timing.nsa_wind_up_ms = c.nsa_wind_up_ms;
        timing.nsr_wind_up_ms = c.nsr_wind_up_ms;
        dial.digit(3).pause(800).digit(4, timing).pause(1000);
        Bench b(dial);
        if (c.stall_ms) b.run.stall_at(b.edge(DIAL_NSR, 2) + 1, c.stall_ms);
        SeriesDigit second{};
        int32_t nsr_edges = -1;
        StripPixels strip;
        b.run.at(b.edge(DIAL_NSI, -1) + 500, [&] {
            second = app.series[1];
            nsr_edges = app.nsr_edges;
            strip = StripPixels::of_image(IMAGE_STRIP_FIRST + 1);
        });
        EXPECT_EQ(b.finish(), 0);
        EXPECT_EQ(b.strips(), 2u);
        EXPECT_EQ(nsr_edges, 2) << "the wind-up opening and the run-down closing";
        EXPECT_EQ(second.nsr_edges, 2);
        EXPECT_EQ(second.nsr_ms[0], -int32_t(c.nsr_wind_up_ms)) << "opened before the first nsi opening";
        // nsr closes 18 ms after the last closing at 3 * 100 + 62 ms.
        const int32_t rest = 3 * 100 + 62 + 18;
        EXPECT_EQ(second.nsr_ms[1], rest);
        if (strip.empty()) {
            ADD_FAILURE() << "no strip";
            continue;
        }
        for (int32_t y = 60; y <= 90; y += 5) EXPECT_EQ(strip.at(100 + rest, y), BLACK) << "nsr step, y " << y;
        EXPECT_EQ(strip.at(100 + rest - 20, 90), BLACK) << "open before the step";
        EXPECT_EQ(strip.at(100 + rest + 20, 60), BLACK) << "closed after it";
    }
}

// Without nsa a digit's reset comes from silence, so nsr edges between two
// digits fall into the next digit's log: chatter at rest, or the run-down of
// a digit 1 that a stalled machine sees only after its reset. The next
// digit's nsr log still holds just its wind-up and its run-down.
TEST(WithoutNsa, TheNsrLogOfADigitStartsAtItsWindUp) {
    struct Case {
        const char* name;
        int first_digit;
        int chatter;          // nsr toggles at rest between the digits
        uint32_t stall_ms;    // the machine stalls 5 ms after the first digit's last closing
    };
    for (const Case& c : {Case{"chatter at rest", 3, 6, 0}, Case{"digit 1, its run-down seen after a stall", 1, 0, 150}}) {
        SCOPED_TRACE(c.name);
        SimDial dial(DIAL_WIRED_NSI | DIAL_WIRED_NSR);
        dial.digit(c.first_digit).pause(300);
        for (int i = 0; i < c.chatter; ++i) dial.set_contact(DIAL_NSR, i % 2).pause(15);
        dial.pause(500).digit(4).pause(1000);
        Bench b(dial);
        if (c.stall_ms) b.run.stall_at(b.edge(DIAL_NSI, 2 * c.first_digit - 1) + 5, c.stall_ms);
        SeriesDigit last{};
        StripPixels strip;
        b.run.at(b.edge(DIAL_NSI, -1) + 500, [&] {
            last = app.series[app.series_count - 1];
            strip = StripPixels::of_image(IMAGE_STRIP_FIRST + app.digit_number - 1);
        });
        EXPECT_EQ(b.finish(), 0);
        EXPECT_EQ(last.nsr_edges, 2);
        EXPECT_EQ(last.nsr_ms[0], -200) << "the wind-up opening";
        const int32_t rest = 4 * 100 - 38 + 18;
        EXPECT_EQ(last.nsr_ms[1], rest) << "the run-down closing";
        EXPECT_FALSE(strip.empty());
        for (int32_t y = 60; !strip.empty() && y <= 90; y += 5) EXPECT_EQ(strip.at(100 + rest, y), BLACK) << "nsr step, y " << y;
    }
}

// A pulse, then nsi opens again and stays open: three edges, which without
// nsa are reset unevaluated however far apart the two nsi readings of a pass
// lie; a second pulse makes a digit.
TEST(WithoutNsa, ThreeEdgesEndingWithNsiOpenAreResetUnevaluatedWhateverTheBounceDelay) {
    for (const char* ep : {"1", "2", "3", "10"}) {
        for (int pulses : {1, 2}) {
            SCOPED_TRACE(std::string("EP ") + ep + ", pulses " + std::to_string(pulses));
            SimDial dial(DIAL_WIRED_NSI);
            dial.pulses(pulses).set_contact(DIAL_NSI, 0).pause(600).set_contact(DIAL_NSI, 1).pause(500);
            Bench b(dial, ep);
            EXPECT_EQ(b.finish(), 0);
            EXPECT_EQ(b.strips(), pulses == 1 ? 0u : 1u);
        }
    }
}

TEST(WithNsa, NsrTogglingTwentyTimesBetweenDigitsKeepsItsLogInBounds) {
    SimDial dial;
    dial.digit(3).pause(300);
    for (int i = 0; i < 20; ++i) dial.set_contact(DIAL_NSR, i % 2).pause(15);
    DialTiming timing;
    timing.break_ms = 66;
    timing.make_ms = 44;
    dial.pause(500).digit(4, timing).pause(1000);
    Bench b(dial);
    std::string seen;
    StripPixels strip;
    b.run.at(b.edge(DIAL_NSI, -1) + 500, [&] {
        seen = gauges();
        strip = StripPixels::of_image(IMAGE_STRIP_FIRST + 1);
    });
    EXPECT_EQ(b.finish(), 0);
    EXPECT_EQ(seen, "9.1 18 40 40");
    EXPECT_EQ(b.strips(), 2u);
    ASSERT_FALSE(strip.empty());
    // nsr closes 18 ms after the last closing at 3 * 110 + 66 ms.
    const int32_t step_x = 100 + 3 * 110 + 66 + 18;
    for (int32_t y = 60; y <= 90; y += 5) EXPECT_EQ(strip.at(step_x, y), BLACK) << "nsr step, y " << y;
    EXPECT_EQ(strip.at(step_x - 20, 90), BLACK);
    EXPECT_EQ(strip.at(step_x + 20, 60), BLACK);
}

}  // namespace
