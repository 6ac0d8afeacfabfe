// The one current session, its start and end, and the colour rule.
#include "runtime/base/heap.h"
#include "runtime/base/registry.h"
#include "runtime/graphics/drawing.h"
#include "runtime/graphics/drawing/drawing_internal.h"

namespace {

struct DrawingState {
    DrawingSession* current;
};

void* g_drawing_state = nullptr;  // the drawing library's state block

DrawingState* drawing_state() { return static_cast<DrawingState*>(library_state(&g_drawing_state)); }

void set_current(DrawingSession* session) {
    if (DrawingState* state = drawing_state()) state->current = session;
}

// Release (if the output has one), free the block, forget it.
void dispose(DrawingSession* session, int32_t release_flag) {
    if (session->ops.release) session->ops.release(session, release_flag);
    heap_free(main_heap(), session);
    set_current(nullptr);
}

}  // namespace

DrawingSession* new_drawing_session(size_t size) {
    if (!drawing_state() || size < sizeof(DrawingSession)) return nullptr;
    auto* session = static_cast<DrawingSession*>(heap_alloc(main_heap(), size));
    if (session) set_current(session);
    return session;
}

DrawingSession* current_drawing() {
    DrawingState* state = drawing_state();
    return state ? state->current : nullptr;
}

intptr_t begin_drawing(DrawingSession* session) {
    if (!session) return 0;
    intptr_t started = session->ops.start ? session->ops.start(session) : 0;
    if (started) return started;
    dispose(session, 0);
    return 0;
}

void end_drawing() {
    DrawingSession* session = current_drawing();
    if (!session) return;
    if (session->ops.stop) session->ops.stop(session);
    dispose(session, 1);
}

void apply_drawing_colour(DrawingSession* session, int32_t colour) {
    if (colour == session->colour_applied) return;
    session->colour_applied = colour;
    if (session->ops.apply_colour) session->ops.apply_colour(session, colour);
}

void apply_drawing_back_colour(DrawingSession* session) {
    if (session->back_colour == session->back_colour_applied) return;
    session->back_colour_applied = session->back_colour;
    if (session->ops.apply_back_colour) session->ops.apply_back_colour(session, session->back_colour);
}

void start_drawing() { create_library_state(&g_drawing_state, sizeof(DrawingState), nullptr); }

void stop_drawing() {
    end_drawing();
    g_drawing_state = nullptr;  // the block goes with the main heap
}
