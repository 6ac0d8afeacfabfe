#include "app/measure/digit_timing.h"

#include "app/shell/app_state.h"
#include "runtime/serial/serial_port.h"

void start_pass_timing() {
    app.last_pass_ms = int32_t(clock_ms());
    app.pass_gap_ms = 0;
    app.digit_largest_gap_ms = 0;
    app.digit_edge_gap_ms = 0;
    app.digit_lost_edges = -1;
    app.digit_first_changes = -1;
    app.digit_edges_seen = 0;
}

void note_pass() {
    const int32_t now = int32_t(clock_ms());
    app.pass_gap_ms = int32_t(uint32_t(now) - uint32_t(app.last_pass_ms));
    app.last_pass_ms = now;
}

// The count read here already holds the first edge itself.
void start_digit_timing() {
    app.digit_largest_gap_ms = 0;
    app.digit_edge_gap_ms = 0;
    app.digit_lost_edges = -1;
    app.digit_first_changes = serial_line_changes(PORT_DIAL, LINE_NSI);
    app.digit_edges_seen = 0;
}

void note_digit_edge() {
    if (app.digit_evaluated == 1) return;   // with nsa wired the log goes on after the evaluation
    app.digit_edges_seen += 1;
    if (app.pass_gap_ms > app.digit_edge_gap_ms) app.digit_edge_gap_ms = app.pass_gap_ms;
}

// From the pass that saw the first edge up to the one that evaluates.
void note_digit_pass() {
    if (app.nsi_edges == 0 || app.digit_evaluated == 1) return;
    if (app.pass_gap_ms > app.digit_largest_gap_ms) app.digit_largest_gap_ms = app.pass_gap_ms;
}

// The count read at the first edge already holds that edge's change, so the
// changes since are compared with the loop's later edges. A driver that
// counted fewer changes than the loop saw merges them; none are lost then.
void finish_digit_timing() {
    const int32_t now = serial_line_changes(PORT_DIAL, LINE_NSI);
    if (now < 0 || app.digit_first_changes < 0) {
        app.digit_lost_edges = -1;
        return;
    }
    const int32_t counted = int32_t((uint32_t(now) - uint32_t(app.digit_first_changes)) & 0x7FFFFFFFu);  // counts wrap at 2^31
    const int32_t missed = counted - (app.digit_edges_seen - 1);
    app.digit_lost_edges = missed > 0 ? missed : 0;
}

bool digit_gap_too_long() {
    return app.digit_edge_gap_ms > TIMING_GAP_LIMIT_MS + app.bounce_delay_ms ||
           app.digit_largest_gap_ms > TIMING_BLIND_LIMIT_MS + app.bounce_delay_ms;
}

// A bounce compensation drops flickers shorter than its delay on purpose,
// and the driver counts them all the same: with one set, the count cannot
// tell a lost pulse from bounce. A stall that could lose a pulse still shows
// as a gap.
bool digit_edges_lost() { return app.digit_lost_edges > 0 && app.bounce_delay_ms == 0; }
