// The script of a soak run, drawn from a seeded random generator: test
// sessions of a few hundred digits each, every digit of random length and
// timing and of one kind (clean, bounced, ending with nsi open, over 30
// edges, with nsr chatter after it, stalled, dialled while the adapter is
// pulled), together with what the measurement rules say must come of it.
// Times are run times: milliseconds since the program run began.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sim/sim_dial.h"

enum class SoakKind {
    CLEAN,          // pulses of one break and make
    BOUNCED,        // contact bounce at a random edge of nsi, nsa's wind-up or nsr
    OPEN_END,       // nsi opens as the wheel comes to rest and closes again later
    OVERLONG,       // 16 to 20 pulses: more edges than the nsi log holds
    NSR_CHATTER,    // nsr toggles at rest after the digit
    SHORT_STALL,    // the machine stalls inside the pulse train, shorter than any break or make
    REST_STALL,     // the machine stalls for seconds at rest after the digit
    LONG_STALL,     // the machine stalls inside the pulse train long enough to swallow pulses
    UNPLUGGED,      // dialled while the adapter is pulled, or after it came back in the same test
};
constexpr int SOAK_KINDS = 9;
const char* soak_kind_name(SoakKind kind);

constexpr int32_t ANY_EVALUATIONS = -1;   // the rules leave the count open (0 to 2)
constexpr int32_t ANY_EDGES = -1;

struct SoakDigit {
    SoakKind kind;
    int session;
    int pulses;
    uint32_t break_ms, make_ms;
    int32_t evaluations;     // how often the rules evaluate it, or ANY_EVALUATIONS
    int32_t nsi_edges;       // edges its evaluation sees, or ANY_EDGES
    bool exact_readouts;     // equal pulses timed to the millisecond: frequency and share are known
    bool nsr_wind_up;        // its nsr log must hold the wind-up opening and the run-down closing
    uint32_t last_nsi_ms;    // its last nsi edge
    uint32_t check_ms;       // after everything it caused, before the next digit's first edge
};

enum class SoakStepKind {
    ATTACH_DIAL,     // the session's dial goes on the port
    ASK_EP,          // the bounce compensation is set to 2 ms ("3")
    TOGGLE,          // the test toggle is clicked
    SAVE,            // the strips are saved
    PRINT,           // the strips are printed
    STALL,           // the machine stalls for `length` ms
    PEAK_CHECK,      // right after a digit's last pulse: the logs are at their fullest
    DIGIT_CHECK,     // the digit is over: its evaluations and the logs
    END,             // the program ends
};

struct SoakStep {
    uint32_t at_ms;
    SoakStepKind kind;
    int index;           // digit (checks) or session (ATTACH_DIAL)
    uint32_t length;     // STALL
};

struct SoakSession {
    unsigned wiring;         // DialWiring bits
    int dial;                // index into SoakScript::dials
    bool bounce_delay;       // EP set: nsi read 2 ms apart
    bool unplugged;          // the adapter is pulled during this test
};

struct SoakScript {
    std::vector<SoakDigit> digits;
    std::vector<SoakSession> sessions;
    std::vector<SoakStep> steps;    // in time order
    std::vector<std::unique_ptr<platform::sim::SimDial>> dials;
    int saves = 0, prints = 0;
};

// The script for `digits` digits from the seed; dials start at run times
// counted from `start_reading`, the clock reading at which the run begins.
SoakScript make_soak_script(uint32_t seed, int digits, uint32_t start_reading);
