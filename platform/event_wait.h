// Event wait: the one place where the runtime waits for window input. The
// program uses the Qt event wait; tests install the simulated one, which
// advances a virtual clock instead of waiting.
#pragma once
#include <cstdint>

namespace platform {

using InputSeen = bool (*)();   // asked after each batch of dispatched input: stop waiting?
using EventThreadCall = void (*)(void* argument);

class EventWait {
public:
    virtual ~EventWait() = default;
    // Dispatches the pending window input; then, until input_seen() or until timeout_ms
    // has passed (-1 no limit, 0 no wait at all), waits for more input and dispatches it.
    virtual void wait_for_input(int32_t timeout_ms, InputSeen input_seen) = 0;
    // Runs call(argument) on the event thread during a later wait; callable from any
    // thread, and wakes a wait that is in progress.
    virtual void call_on_event_thread(EventThreadCall call, void* argument) = 0;
    virtual bool on_event_thread() = 0;   // true on the thread that dispatches window input
};

void install_event_wait(EventWait* wait);   // not owned; null restores the Qt event wait
EventWait& event_wait();                    // the installed event wait

}  // namespace platform
