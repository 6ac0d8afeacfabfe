#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <thread>
#include <vector>

#include "platform/event_wait.h"
#include "runtime/gui/gui_internal.h"

// While a modal dialog is up, the program's other windows take no input and
// none stays on top of it. Each thread records what it changed, so it can
// put back exactly that and leave other threads' records alone.

struct DisabledWindow {
    DisabledWindow* next;
    uint64_t thread;
    QPointer<QWidget> window;   // cleared by Qt if the window goes meanwhile
    bool was_topmost;
    bool was_disabled_here;
};

namespace {

uint64_t this_thread() { return std::hash<std::thread::id>()(std::this_thread::get_id()); }

void set_topmost(QWidget* window, bool on) {
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);   // hides the window in Qt
    if (visible) window->show();
}

bool takes_part(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return window->isVisible() && type != Qt::ToolTip && type != Qt::Popup;
}

}  // namespace

NativeHandle owner_window() {
    if (!QCoreApplication::instance() || !platform::event_wait().on_event_thread()) return 0;
    return reinterpret_cast<NativeHandle>(QApplication::activeWindow());
}

void disable_other_windows() {
    DialogLibrary* state = dialog_library();
    if (!state || !QCoreApplication::instance() || !platform::event_wait().on_event_thread()) return;
    std::lock_guard<std::mutex> lock(*state->disabled_lock);
    QWidget* foreground = QApplication::activeWindow();
    DisabledWindow** tail = &state->disabled;
    while (*tail) tail = &(*tail)->next;
    std::vector<DisabledWindow*> made;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!takes_part(window)) continue;
        auto* record = new DisabledWindow{nullptr, this_thread(), window,
                                          window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), false};
        if (window != foreground && window->isEnabled()) {
            window->setEnabled(false);
            record->was_disabled_here = true;
        }
        *tail = record;
        tail = &record->next;
        made.push_back(record);
    }
    for (DisabledWindow* record : made)
        if (record->was_topmost) set_topmost(record->window, false);
}

void restore_other_windows() {
    DialogLibrary* state = dialog_library();
    if (!state) return;
    std::lock_guard<std::mutex> lock(*state->disabled_lock);
    const uint64_t thread = this_thread();
    for (DisabledWindow** link = &state->disabled; *link;) {
        DisabledWindow* record = *link;
        if (record->thread != thread) {
            link = &record->next;
            continue;
        }
        if (QWidget* window = record->window) {
            if (record->was_disabled_here) window->setEnabled(true);
            if (record->was_topmost) set_topmost(window, true);
        }
        *link = record->next;
        delete record;
    }
}

void free_disabled_windows(DialogLibrary* state) {
    std::lock_guard<std::mutex> lock(*state->disabled_lock);
    while (DisabledWindow* record = state->disabled) {
        state->disabled = record->next;
        delete record;
    }
}
