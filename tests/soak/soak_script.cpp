#include "tests/soak/soak_script.h"

#include <algorithm>
#include <random>

using namespace platform::sim;

const char* soak_kind_name(SoakKind kind) {
    static const char* const names[SOAK_KINDS] = {"clean",       "bounced",    "nsi open at the end", "over 30 edges", "nsr chatter after",
                                                  "short stall", "rest stall", "long stall",          "adapter pulled"};
    return names[int(kind)];
}

namespace {

// Every digit's next digit starts this long after its last pulse at the
// earliest: the evaluation at 101 ms and its 200 ms tone are over by then.
constexpr int MIN_PAUSE_MS = 310;

class ScriptWriter {
public:
    ScriptWriter(uint32_t seed, uint32_t start_reading) : rng_(seed), start_reading_(start_reading) {}

    SoakScript write(int digits) {
        int session = 0;
        for (int done = 0; done < digits; ++session) {
            const int count = std::min(digits - done, pick(150, 400));
            // The second test pulls the adapter, later ones may too; the test
            // after one goes on with the same dial (a dial is pulled once).
            const bool after_pull = !script_.sessions.empty() && script_.sessions.back().unplugged;
            const bool unplug = count >= 20 && !after_pull && (session == 1 || (session > 1 && chance(12)));
            write_session(count, unplug, session);
            done += count;
        }
        script_.steps.push_back({now_ + 500, SoakStepKind::END, 0, 0});
        std::stable_sort(script_.steps.begin(), script_.steps.end(),
                         [](const SoakStep& a, const SoakStep& b) { return a.at_ms < b.at_ms; });
        return std::move(script_);
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return pick(0, 99) < percent; }
    void step(uint32_t at, SoakStepKind kind, int index = 0, uint32_t length = 0) {
        script_.steps.push_back({at, kind, index, length});
    }
    SimDial& dial() { return *script_.dials.back(); }
    uint32_t cursor() { return dial_origin_ + dial().end_ms(); }   // run time the dial's script has reached
    void rest_until(uint32_t at) { dial().pause(at - cursor()); }
    bool wired(unsigned contact) const { return script_.sessions.back().wiring & contact; }

    unsigned pick_wiring() {
        const int roll = pick(0, 99);
        if (roll < 60) return DIAL_WIRED_ALL;
        if (roll < 75) return DIAL_WIRED_NSI;
        if (roll < 87) return DIAL_WIRED_NSI | DIAL_WIRED_NSR;
        return DIAL_WIRED_NSI | DIAL_WIRED_NSA;
    }

    // A test: the dial goes on the port (a new one, unless the adapter of the
    // last test was pulled and is back in: then that dial goes on), the EP
    // maybe, the toggle, the digits, the toggle, and strips saved or printed.
    void write_session(int count, bool unplug, int session) {
        const bool same_dial = !script_.sessions.empty() && script_.sessions.back().unplugged;
        const unsigned wiring = same_dial ? script_.sessions.back().wiring : pick_wiring();
        if (!same_dial) {
            script_.dials.push_back(std::make_unique<SimDial>(wiring));
            dial_origin_ = now_;
            dial().start_at(start_reading_ + now_);
            step(now_, SoakStepKind::ATTACH_DIAL, session);
        }
        script_.sessions.push_back({wiring, int(script_.dials.size()) - 1, chance(25), unplug});
        if (script_.sessions.back().bounce_delay) step(now_ + 50, SoakStepKind::ASK_EP);
        step(now_ + 200, SoakStepKind::TOGGLE);
        rest_until(now_ + 700);
        const int pulled_from = unplug ? count - pick(3, 6) : count;
        const int back_from = pulled_from + pick(1, 2);
        for (int i = 0; i < count; ++i) {
            if (i == pulled_from) {   // at rest, after the last digit's evaluation
                rest_until(cursor() + uint32_t(pick(350, 450)));
                dial().unplug().pause(200);
            }
            if (i == back_from) {   // back in, but the test's port stays lost until it is switched off
                rest_until(cursor() + uint32_t(pick(100, 300)));
                dial().plug_in().pause(200);
            }
            if (i >= pulled_from) write_digit(SoakKind::UNPLUGGED, pick(1, 10));
            else if (i + 1 == pulled_from) write_digit(SoakKind::CLEAN, pick(2, 10));   // an opening at the pull adds no evaluation
            else write_random_digit();
        }
        rest_until(cursor() + 300);
        now_ = cursor();
        step(now_, SoakStepKind::TOGGLE);
        const bool first = session == 0;
        if (first || chance(20)) {
            step(now_ + 300, SoakStepKind::SAVE);
            ++script_.saves;
        }
        if (first || chance(12)) {
            step(now_ + 600, SoakStepKind::PRINT);
            ++script_.prints;
        }
        now_ += 900;
    }

    void write_random_digit() {
        const int roll = pick(0, 99);
        if (roll < 50) write_digit(SoakKind::CLEAN, pick(1, 10));
        else if (roll < 62) write_digit(SoakKind::BOUNCED, pick(1, 10));
        else if (roll < 68) write_digit(SoakKind::OPEN_END, pick(1, 10));
        else if (roll < 72) write_digit(SoakKind::OVERLONG, pick(16, 20));
        else if (roll < 80) write_digit(SoakKind::NSR_CHATTER, pick(1, 10));
        else if (roll < 88) write_digit(SoakKind::SHORT_STALL, pick(1, 10));
        else if (roll < 93) write_digit(SoakKind::REST_STALL, pick(1, 10));
        else if (roll < 96) write_digit(SoakKind::LONG_STALL, pick(3, 10));
        else write_digit(SoakKind::CLEAN, pick(2, 10));
    }

    DialTiming pick_timing() {
        DialTiming timing;
        timing.break_ms = uint32_t(pick(55, 70));
        timing.make_ms = uint32_t(pick(30, 45));
        timing.nsa_wind_up_ms = uint32_t(pick(60, 250));
        timing.nsr_wind_up_ms = uint32_t(int(timing.nsa_wind_up_ms) + pick(-3, 5));   // nsr a little after or before nsa
        timing.nsa_run_down_ms = uint32_t(pick(5, 30));
        timing.nsr_run_down_ms = uint32_t(pick(5, 30));
        return timing;
    }

    void write_digit(SoakKind kind, int pulses);
    void add_bounce(SoakDigit& digit);
    void add_after(SoakDigit& digit);

    std::mt19937 rng_;
    uint32_t start_reading_;
    uint32_t now_ = 1000;          // run time the script has reached outside the dials
    uint32_t dial_origin_ = 0;     // run time of the current dial's script time 0
    uint32_t first_opening_ = 0;   // of the digit being written
    SoakScript script_;
};

void ScriptWriter::write_digit(SoakKind kind, int pulses) {
    const SoakSession& session = script_.sessions.back();
    const bool nsr = wired(DIAL_WIRED_NSR);
    const DialTiming timing = pick_timing();
    SoakDigit digit{};
    digit.kind = kind;
    digit.session = int(script_.sessions.size()) - 1;
    digit.pulses = pulses;
    digit.break_ms = timing.break_ms;
    digit.make_ms = timing.make_ms;
    first_opening_ = cursor() + std::max(timing.nsa_wind_up_ms, timing.nsr_wind_up_ms);
    dial().pulses(pulses, timing);
    const uint32_t train_ms = uint32_t(pulses) * (timing.break_ms + timing.make_ms) - timing.make_ms;
    digit.last_nsi_ms = first_opening_ + train_ms;
    // What the rules make of it with clean pulses: every digit is evaluated,
    // one of a single pulse too (its break is far longer than a flicker).
    digit.nsi_edges = 2 * pulses;
    digit.evaluations = pulses >= 1 ? 1 : 0;
    digit.exact_readouts = pulses >= 2 && !session.bounce_delay;
    digit.nsr_wind_up = nsr;
    if (kind == SoakKind::OVERLONG) {
        digit.nsi_edges = 30;   // the log keeps one entry for the end marker
        digit.evaluations = 1;
    } else if (kind == SoakKind::UNPLUGGED) {
        digit.evaluations = 0;
    } else if (kind == SoakKind::BOUNCED) {
        add_bounce(digit);
    } else if (kind == SoakKind::SHORT_STALL || kind == SoakKind::LONG_STALL) {
        const bool long_stall = kind == SoakKind::LONG_STALL;
        step(first_opening_ + uint32_t(pick(0, int(train_ms))), SoakStepKind::STALL, 0,
             uint32_t(long_stall ? pick(150, 400) : pick(3, 25)));
        digit.exact_readouts = false;
        if (long_stall) {   // it may swallow pulses, or split the digit in two
            digit.evaluations = ANY_EVALUATIONS;
            digit.nsi_edges = ANY_EDGES;
            digit.nsr_wind_up = false;
        }
    }
    if (kind == SoakKind::UNPLUGGED) digit.nsr_wind_up = false;
    step(digit.last_nsi_ms + 50, SoakStepKind::PEAK_CHECK, int(script_.digits.size()));
    add_after(digit);
    digit.check_ms = cursor() - 5;
    step(digit.check_ms, SoakStepKind::DIGIT_CHECK, int(script_.digits.size()));
    script_.digits.push_back(digit);
}

// Bounce at one nsi edge: flickers of 1 to 3 ms, each seen as two edges
// when nsi is read once a pass; with the EP set the two readings 2 ms apart
// never agree on a flicker of 2 ms or less. Sometimes nsa's wind-up and nsr
// bounce too; nsr's log then holds the flickers.
void ScriptWriter::add_bounce(SoakDigit& digit) {
    const bool delay = script_.sessions.back().bounce_delay;
    const int edge = pick(0, 2 * digit.pulses - 1);
    const int flickers = pick(1, 2);
    const uint32_t flicker_ms = uint32_t(delay ? pick(1, 2) : pick(1, 3));
    dial().bounce(DIAL_NSI, edge, flickers, flicker_ms);
    if (edge == 2 * digit.pulses - 1) digit.last_nsi_ms += 2 * uint32_t(flickers) * flicker_ms;
    if (!delay) digit.nsi_edges += 2 * flickers;
    digit.evaluations = digit.nsi_edges >= 2 ? 1 : 0;   // with the EP a single pulse's flickers are ridden out
    digit.exact_readouts = false;
    if (chance(30)) dial().bounce(DIAL_NSA, 0, pick(1, 2), uint32_t(pick(1, 3)));
    if (chance(30)) {
        dial().bounce(DIAL_NSR, pick(0, 1), pick(1, 2), uint32_t(pick(1, 3)));
        digit.nsr_wind_up = false;
    }
}

// What follows the pulses before the next digit may start.
void ScriptWriter::add_after(SoakDigit& digit) {
    const bool nsa = wired(DIAL_WIRED_NSA);
    switch (digit.kind) {
    case SoakKind::OPEN_END: {
        // Evaluated 250 ms after the opening (a break that long ends the
        // digit); without nsa, three edges are reset first.
        dial().set_contact(DIAL_NSI, 0);
        digit.nsi_edges = 2 * digit.pulses + 1;
        digit.evaluations = nsa || digit.pulses >= 2 ? 1 : 0;
        dial().pause(uint32_t(pick(400, 700))).set_contact(DIAL_NSI, 1);
        dial().pause(uint32_t(pick(MIN_PAUSE_MS, 600)));
        return;
    }
    case SoakKind::NSR_CHATTER: {
        rest_until(digit.last_nsi_ms + uint32_t(pick(320, 400)));
        const int toggles = 2 * pick(2, 15);   // even: nsr ends closed, at rest
        const uint32_t spacing = uint32_t(pick(3, 20));
        for (int i = 0; i < toggles; ++i) dial().set_contact(DIAL_NSR, i % 2).pause(spacing);
        dial().pause(uint32_t(pick(100, 400)));
        return;
    }
    case SoakKind::REST_STALL: {
        rest_until(digit.last_nsi_ms + uint32_t(pick(320, 360)));
        const uint32_t length = uint32_t(pick(300, 3000));
        step(cursor(), SoakStepKind::STALL, 0, length);
        dial().pause(length + uint32_t(pick(100, 400)));
        return;
    }
    case SoakKind::LONG_STALL:
        rest_until(digit.last_nsi_ms + 400 + uint32_t(pick(1000, 1200)));   // after the stall, evaluations and tones
        return;
    default:
        rest_until(digit.last_nsi_ms + uint32_t(pick(MIN_PAUSE_MS + 30, 700)));
        return;
    }
}

}  // namespace

SoakScript make_soak_script(uint32_t seed, int digits, uint32_t start_reading) {
    return ScriptWriter(seed, start_reading).write(digits);
}
