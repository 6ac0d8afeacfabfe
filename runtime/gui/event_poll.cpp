#include <QObject>

#include "platform/event_wait.h"
#include "runtime/gui/gui_internal.h"

// poll_event: a queued event first; otherwise let the platform dispatch
// window input (waiting up to the limit) while the window and gadget
// handlers either name this poll's result (direct events) or queue events.
// Input that no handler translates comes back under its own event type.

namespace {

bool input_seen() {
    EventState* state = event_state();
    return !state || state->current.kind != 0 || state->native_kind != 0 || queued_event_count() > 0;
}

// Data with a release function is done with once the next poll starts;
// plain data stays readable until another event replaces it.
void release_snapshot_data(EventState* state) {
    EventDataRelease release = state->snapshot.release;
    if (!release) return;
    intptr_t data = state->snapshot.data;
    state->snapshot.release = nullptr;
    state->snapshot.data = 0;
    release(data);
}

void clear_current(EventState* state) {
    state->current.type = -1;
    state->current.kind = 0;
    state->current.data = 0;
    state->current.release = nullptr;
    state->native_kind = 0;
}

// After the dispatch: a direct event, else the first queued one, else the
// first untranslated input. False when nothing happened.
bool settle_result(EventState* state) {
    if (state->current.kind != 0) return true;
    if (take_queued_event(&state->current)) return true;
    if (state->native_kind == 0) return false;
    state->current.kind = state->native_kind;
    state->current.window = state->native_window;
    state->current.native_first = state->native_first;
    state->current.native_second = state->native_second;
    return true;
}

const EventFields* snapshot() {
    EventState* state = event_state();
    return state ? &state->snapshot : nullptr;
}

}  // namespace

int32_t poll_event(int32_t timeout_ms) {
    EventState* state = event_state();
    if (!state || state->dispatching) return EVENT_NONE;   // no poll inside a poll's own dispatch
    release_snapshot_data(state);
    clear_current(state);
    if (!take_queued_event(&state->current)) {
        state->dispatching = 1;
        platform::event_wait().wait_for_input(timeout_ms < 0 ? -1 : timeout_ms, input_seen);
        state = event_state();   // a handler may have stopped the runtime
        if (!state) return EVENT_NONE;
        state->dispatching = 0;
        if (!settle_result(state)) return EVENT_NONE;   // the snapshot stays as it was
    }
    state->snapshot = state->current;
    state->current.data = 0;
    state->current.release = nullptr;
    int32_t kind = state->current.kind;
    state->current.kind = 0;
    return kind;
}

int32_t wait_event() { return poll_event(-1); }

int32_t event_source() {
    const EventFields* last = snapshot();
    return last ? last->number : 0;
}

int32_t event_window() {
    const EventFields* last = snapshot();
    return last ? last->window : -1;
}

int32_t event_type() {
    const EventFields* last = snapshot();
    return last ? last->type : -1;
}

intptr_t event_data() {
    const EventFields* last = snapshot();
    return last ? last->data : 0;
}

void deliver_direct_event(int32_t kind, int32_t window) {
    EventState* state = event_state();
    if (!state) return;
    if (state->dispatching && state->current.kind == 0) {
        state->current.kind = kind;
        state->current.window = window;
        return;
    }
    post_unmerged_event(kind, state->current.number, window, -1);
}

void post_gadget_event(const QObject* control, int32_t type) {
    if (GadgetRecord* gadget = gadget_record_of(control)) post_simple_event(EVENT_GADGET, gadget->number, gadget->window, type);
}

void deliver_gadget_event(const QObject* control, int32_t type) {
    EventState* state = event_state();
    GadgetRecord* gadget = gadget_record_of(control);
    if (!state || !gadget) return;
    if (state->dispatching && state->current.kind == 0) {
        state->current.kind = EVENT_GADGET;
        state->current.number = gadget->number;
        state->current.window = gadget->window;
        state->current.type = type;
        return;
    }
    post_unmerged_event(EVENT_GADGET, gadget->number, gadget->window, type);   // each click counts
}
