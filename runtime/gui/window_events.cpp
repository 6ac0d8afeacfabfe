#include "platform/qt/qt_window.h"
#include "runtime/gui/gui_internal.h"

// What the native windows report, turned into the event kinds: moves,
// resizes, state changes, activation, repaints and close requests are queued;
// clicks on a window's own background are direct events of the current poll.

namespace {

using platform::qt::WindowNote;

void post_window_event(int32_t kind, int32_t number, int32_t window) { post_simple_event(kind, number, window, -1); }

void on_window_note(QWidget* native, WindowNote note) {
    WindowRecord* window = window_record_of(native);
    if (!window || window->native != native) return;
    const int32_t n = window->number;
    switch (note) {
    case WindowNote::MOVED: post_window_event(EVENT_WINDOW_MOVED, n, n); break;
    case WindowNote::RESIZED: post_window_event(EVENT_WINDOW_RESIZED, 0, n); break;
    case WindowNote::MINIMISED: post_window_event(EVENT_WINDOW_MINIMISED, 0, n); break;
    case WindowNote::MAXIMISED: post_window_event(EVENT_WINDOW_MAXIMISED, 0, n); break;
    case WindowNote::RESTORED: post_window_event(EVENT_WINDOW_RESTORED, 0, n); break;
    case WindowNote::CLOSE_REQUESTED: post_window_event(EVENT_CLOSE_WINDOW, n, n); break;
    case WindowNote::ACTIVATED: post_window_event(EVENT_WINDOW_ACTIVATED, 0, n); break;
    case WindowNote::DEACTIVATED: post_window_event(EVENT_WINDOW_DEACTIVATED, 0, n); break;
    case WindowNote::REPAINT: post_window_event(EVENT_REPAINT, 0, n); break;
    case WindowNote::LEFT_RELEASE: deliver_direct_event(EVENT_LEFT_CLICK, n); break;
    case WindowNote::LEFT_DOUBLE_CLICK: deliver_direct_event(EVENT_LEFT_DOUBLE_CLICK, n); break;
    case WindowNote::RIGHT_RELEASE: deliver_direct_event(EVENT_RIGHT_CLICK, n); break;
    }
    if (note == WindowNote::MINIMISED || note == WindowNote::MAXIMISED || note == WindowNote::RESTORED)
        window->min_or_max = note != WindowNote::RESTORED;
}

// Keyboard and mouse input inside a runtime window, noted once per dispatch;
// poll_event returns it when no handler made an event of it.
void on_native_input(QObject* receiver, int32_t event_type, int32_t first, int32_t second) {
    EventState* state = event_state();
    if (!state || !state->dispatching || state->native_kind != 0) return;
    int32_t window = window_number_of(receiver);
    if (window == -1) return;
    state->native_kind = EVENT_NATIVE_BASE + event_type;
    state->native_window = window;
    state->native_first = first;
    state->native_second = second;
}

const platform::qt::WindowHooks HOOKS = {on_window_note, on_native_input};

}  // namespace

void install_window_event_hooks() { platform::qt::install_window_hooks(&HOOKS); }
