#include "app/measure/digit_timing.h"
#include "app/measure/measure.h"
#include "app/measure/pass_wait.h"

#include "app/report/report.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "app/shell/main_loop.h"
#include "app/shell/ui.h"
#include "runtime/gui/gui.h"
#include "runtime/serial/serial_port.h"

// Elapsed milliseconds since a clock reading, in wrapping 32-bit arithmetic.
static int32_t elapsed_since(int32_t reading) {
    return int32_t(uint32_t(clock_ms()) - uint32_t(reading));
}

void pulse_lamps_off() {
    show_image(GADGET_PULSE_LAMP_FIRST + 11, IMAGE_LAMP_RED_OFF);
    show_image(GADGET_PULSE_LAMP_FIRST + 10, IMAGE_LAMP_RED_OFF);
    for (int32_t lamp = 0; lamp < 10; ++lamp) show_image(GADGET_PULSE_LAMP_FIRST + lamp, IMAGE_LAMP_GREEN_OFF);
}

static void reset_digit() {
    app.nsi_edges = 0;
    app.nsr_edges = 0;
    app.digit_evaluated = 0;
    pulse_lamps_off();
}

// How long nsi may stay open before the digit counts as over. While it is
// closed, silence means the dial is back at rest (90 ms reset, 100 ms digit
// complete); while it is open, the dial is in a break. Worn dials often make
// a slow first break of 100 to 200 ms, and cutting the digit there would turn
// its closing into a new digit's first edge and swap break and make. Past
// 250 ms of open time the break is no pulse any more (a stuck contact, a
// loose wire) and the usual rules end the digit: the reset after 250 ms, the
// completion 10 ms later, the same gap as while closed. A pass takes its time
// for the reset before the bounce delay and for the completion after it; with
// no gap a delay of 1 to 9 ms would let a digit of three edges (nsi open) be
// evaluated in the pass whose reset just missed it.
constexpr int32_t NSI_OPEN_LIMIT_MS = 250;
constexpr int32_t SILENCE_RESET_MS = 90;
constexpr int32_t DIGIT_COMPLETE_MS = 100;

static int32_t quiet_limit(int32_t closed_limit) {
    return app.nsi_closed == 0 ? NSI_OPEN_LIMIT_MS + closed_limit - SILENCE_RESET_MS : closed_limit;
}

// A digit without nsa edges ends after 91 ms of silence: a short one (digit
// 1, or a flicker) unevaluated, an evaluated one in the pass after its strip.
// The silence is measured from the absolute time of the last edge, so it
// holds after the evaluation made the log relative and at any clock reading.
static void silence_reset() {
    if (app.nsa_edges != 0 || app.nsi_edges == 0) return;
    if (elapsed_since(app.last_nsi_edge_ms) <= quiet_limit(SILENCE_RESET_MS)) return;
    if (app.nsi_edges < 4 || app.digit_evaluated == 1) reset_digit();
}

// A digit's nsr log starts at its wind-up, which nsa's edge or the first
// pulse marks. With nsr open then, the latest edge is the wind-up's opening;
// those before it belong to the time between the digits (chatter at rest,
// the last digit's run-down that a stalled machine saw only after that
// digit's reset) and are dropped.
static void start_nsr_log() {
    if (app.nsr_closed != 0 || app.nsr_edges <= 1) return;
    app.nsr_log[0] = app.nsr_log[app.nsr_edges - 1];
    app.nsr_edges = 1;
}

static void sample_nsa() {
    int32_t reading = serial_line_state(PORT_DIAL, LINE_NSA);
    if (reading == app.nsa_closed) return;
    if (app.nsa_edges == 2) {  // the wind-up of the next digit
        // nsr may have switched for it a pass or more before nsa: that edge
        // belongs to the new digit and survives the reset.
        start_nsr_log();
        const int32_t wind_up_nsr_edges = app.nsr_closed == 0 ? app.nsr_edges : 0;
        app.nsa_edges = 0;
        reset_digit();
        app.nsr_edges = wind_up_nsr_edges;
    }
    app.nsa_log[app.nsa_edges] = edge_clock_ms(LINE_NSA, reading);
    show_image(GADGET_CONTACT_LAMP_NSA, reading == 0 ? IMAGE_LAMP_YELLOW_OFF : IMAGE_LAMP_YELLOW_ON);
    app.nsa_closed = reading;
    app.nsa_edges += 1;
    app.nsa_missing = 0;
    note_contact_return(LINE_NSA, reading, app.nsa_log[app.nsa_edges - 1]);
}

// nsr never resets anything. A contact that keeps toggling fills its log;
// after that each further edge replaces the last entry, so the log keeps
// the first edges and the latest one (the next wind-up's, when the chatter
// came between two digits).
static void sample_nsr() {
    int32_t reading = serial_line_state(PORT_DIAL, LINE_NSR);
    if (reading == app.nsr_closed) return;
    if (app.nsr_edges < NSR_LOG_ENTRIES) app.nsr_edges += 1;
    app.nsr_log[app.nsr_edges - 1] = edge_clock_ms(LINE_NSR, reading);
    show_image(GADGET_CONTACT_LAMP_NSR, reading == 0 ? IMAGE_LAMP_YELLOW_OFF : IMAGE_LAMP_YELLOW_ON);
    app.nsr_closed = reading;
    note_contact_return(LINE_NSR, reading, app.nsr_log[app.nsr_edges - 1]);
}

static void light_pulse_lamp(int32_t edges) {
    if (edges % 2 != 0) return;
    if (edges <= 20) show_image(1000 + edges / 2, IMAGE_LAMP_GREEN_ON);
    else if (edges == 22 || edges == 24) show_image(GADGET_PULSE_LAMP_FIRST + edges / 2 - 1, IMAGE_LAMP_RED_ON);
}

// nsi is read twice around the bounce delay; only a level both readings
// agree on counts. A digit starts with an opening: a closing seen with an
// empty log (the end of a break that outlasted a reset) only moves the
// contact lamp, so even log entries are always openings. The log keeps one
// entry free for the end marker, so a digit records at most 30 edges; later
// ones only move the contact lamp and keep the digit open.
static void sample_nsi() {
    note_first_reading();
    int32_t first = serial_line_state(PORT_DIAL, LINE_NSI);
    // Without a compensation the second reading follows at once: a zero
    // delay would only yield the processor, and a loaded machine would then
    // hand it to whatever else runs and let the pass wait for its turn.
    if (app.bounce_delay_ms > 0) delay_ms(app.bounce_delay_ms);
    int32_t second = serial_line_state(PORT_DIAL, LINE_NSI);
    note_nsi_readings(first, second);
    if (first != second || second == app.nsi_closed) return;
    app.last_nsi_edge_ms = edge_clock_ms(LINE_NSI, second);
    app.nsi_closed = second;
    show_image(GADGET_CONTACT_LAMP_NSI, IMAGE_LAMP_YELLOW_OFF + app.nsi_closed);
    if (app.nsi_edges == 0 && app.nsi_closed == 1) return;
    if (app.nsi_edges == 0) {
        start_digit_timing();
        start_nsr_log();
    }
    note_digit_edge();
    if (app.nsi_edges >= NSI_LOG_ENTRIES - 1) return;  // the digit still ends 101 ms after its real last edge
    app.nsi_log[app.nsi_edges] = app.last_nsi_edge_ms;
    app.nsi_edges += 1;
    light_pulse_lamp(app.nsi_edges);
}

static void evaluate_when_complete() {
    if (app.nsi_edges > 2 && app.digit_evaluated == 0 && elapsed_since(app.last_nsi_edge_ms) > quiet_limit(DIGIT_COMPLETE_MS)) {
        finish_digit_timing();
        evaluate_digit();
    }
}

namespace {
// The loop times edges to the millisecond: while it runs, its thread asks
// for a higher scheduling priority, and gives it back however the loop ends.
struct TimingPriority {
    TimingPriority() { raise_timing_priority(); }
    ~TimingPriority() { restore_timing_priority(); }
    TimingPriority(const TimingPriority&) = delete;
    TimingPriority& operator=(const TimingPriority&) = delete;
};
}  // namespace

void measure_digits() {
    const TimingPriority priority;
    app.nsa_missing = 1;
    app.nsa_closed = 0;
    app.digit_evaluated = 0;
    app.nsa_edges = 0;
    app.nsi_edges = 0;
    app.nsr_edges = 0;
    pulse_lamps_off();
    set_gadget_text(GADGET_FREQ_VALUE, english() ? "0.0" : "0,0");
    set_gadget_state(GADGET_FREQ_TRACK, 0);
    set_gadget_text(GADGET_RATIO_VALUE, "0");
    set_gadget_state(GADGET_RATIO_TRACK, 0);
    start_pass_timing();
    do {
        silence_reset();
        sample_nsa();
        sample_nsr();
        sample_nsi();
        note_digit_pass();
        evaluate_when_complete();
        // Dispatched by the runtime; the loop looks only at "Justiert" and "Verlauf".
        if (wait_for_next_pass() == EVENT_GADGET) gadget_clicked_in_test(event_source());
    } while (get_gadget_state(GADGET_START_TOGGLE) != 0);
}
