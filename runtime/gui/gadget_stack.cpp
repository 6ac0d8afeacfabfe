#include "runtime/base/heap.h"
#include "runtime/gui/gui_internal.h"

// The gadget stack: the current parent of new gadgets and the parents below
// it. The active stack belongs to one window (its bottom); pushing another
// window keeps the active stack with its window and brings back the other
// window's own stack, if it had one.

namespace {

constexpr int32_t STACK_STEP = 10;

bool make_room(GadgetLibrary* state) {
    if (state->depth < state->capacity) return true;
    const int32_t capacity = state->capacity + STACK_STEP;
    auto* stack = static_cast<QWidget**>(heap_realloc(main_heap(), state->stack, size_t(capacity) * sizeof(QWidget*)));
    if (!stack) return false;
    state->stack = stack;
    state->capacity = capacity;
    return true;
}

void clear_active(GadgetLibrary* state) {
    state->current_parent = nullptr;
    state->depth = 0;
    state->has_stack_window = 0;
}

// The active stack moves into the window's record; the library starts a new one.
void stash_active(GadgetLibrary* state, WindowRecord* owner) {
    auto* saved = static_cast<SavedGadgetStack*>(heap_alloc(main_heap(), sizeof(SavedGadgetStack)));
    auto* fresh = static_cast<QWidget**>(heap_alloc(main_heap(), STACK_STEP * sizeof(QWidget*)));
    if (!saved || !fresh) {
        heap_free(main_heap(), saved);
        heap_free(main_heap(), fresh);
        clear_active(state);
        return;
    }
    *saved = SavedGadgetStack{state->current_parent, state->stack, state->depth, state->capacity};
    heap_free(main_heap(), owner->saved_stack);
    owner->saved_stack = saved;
    state->stack = fresh;
    state->capacity = STACK_STEP;
    clear_active(state);
}

void restore_saved(GadgetLibrary* state, WindowRecord* window) {
    SavedGadgetStack* saved = window->saved_stack;
    if (!saved) return;
    heap_free(main_heap(), state->stack);
    state->current_parent = saved->current_parent;
    state->stack = saved->stack;
    state->depth = saved->depth;
    state->capacity = saved->capacity;
    heap_free(main_heap(), saved);
    window->saved_stack = nullptr;
}

// Removes parent from a stack; when it was current, the parent below takes over.
void remove_from(QWidget* parent, QWidget** current, QWidget** stack, int32_t* depth) {
    int32_t kept = 0;
    for (int32_t i = 0; i < *depth; ++i)
        if (stack[i] != parent) stack[kept++] = stack[i];
    *depth = kept;
    if (*current == parent) *current = *depth > 0 ? stack[--*depth] : nullptr;
}

}  // namespace

void push_gadget_parent(QWidget* parent) {
    GadgetLibrary* state = gadget_library();
    if (!state || !parent) return;
    if (state->current_parent) {
        if (!make_room(state)) return;
        state->stack[state->depth++] = state->current_parent;
    }
    state->current_parent = parent;
}

void push_gadget_stack(WindowNumber window) {
    GadgetLibrary* state = gadget_library();
    WindowRecord* record = window_record(window);
    if (!state || !record) return;
    if (state->has_stack_window && state->stack_window != record->number) {
        if (WindowRecord* owner = window_record(state->stack_window)) stash_active(state, owner);
        else clear_active(state);
        restore_saved(state, record);
    }
    push_gadget_parent(record->native);
    state->stack_window = record->number;
    state->has_stack_window = 1;
}

void pop_gadget_stack() {
    GadgetLibrary* state = gadget_library();
    if (!state) return;
    state->current_parent = state->depth > 0 ? state->stack[--state->depth] : nullptr;
    if (!state->current_parent) state->has_stack_window = 0;
}

void forget_gadget_parent(QWidget* parent, WindowNumber window) {
    GadgetLibrary* state = gadget_library();
    if (!state) return;
    remove_from(parent, &state->current_parent, state->stack, &state->depth);
    if (!state->current_parent) state->has_stack_window = 0;
    WindowRecord* record = window_record(window);
    if (record && record->saved_stack) {
        SavedGadgetStack* saved = record->saved_stack;
        remove_from(parent, &saved->current_parent, saved->stack, &saved->depth);
    }
}

void forget_window_stack(WindowRecord* window) {
    GadgetLibrary* state = gadget_library();
    if (SavedGadgetStack* saved = window->saved_stack) {
        heap_free(main_heap(), saved->stack);
        heap_free(main_heap(), saved);
        window->saved_stack = nullptr;
    }
    if (state && state->has_stack_window && state->stack_window == window->number) clear_active(state);
}

void free_all_gadget_stacks() {
    GadgetLibrary* state = gadget_library();
    if (!state) return;
    heap_free(main_heap(), state->stack);
    state->stack = nullptr;
    state->capacity = 0;
    clear_active(state);
}
