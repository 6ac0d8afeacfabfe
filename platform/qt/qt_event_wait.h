// The Qt event wait: dispatches Qt's pending events and sleeps in Qt's event
// dispatcher until input comes or the time limit passes. A timer descriptor
// that the dispatcher watches ends timed waits at their deadline, so a wait
// allocates nothing and wakes no other thread.
#pragma once
#include "platform/event_wait.h"

namespace platform::qt {

class DeadlineTimer;

class QtEventWait final : public EventWait {
public:
    QtEventWait();
    ~QtEventWait() override;
    void wait_for_input(int32_t timeout_ms, InputSeen input_seen) override;
    void call_on_event_thread(EventThreadCall call, void* argument) override;
    bool on_event_thread() override;

private:
    DeadlineTimer* timer_ = nullptr;   // made on the first timed wait, owned by the application
};

// Shared by every event wait that runs on Qt: queue a call for the GUI thread.
void queue_call_on_gui_thread(EventThreadCall call, void* argument);
bool on_gui_thread();

}  // namespace platform::qt
