#include "platform/qt/qt_event_wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/qt/qt_application.h"

namespace platform::qt {

using SteadyClock = std::chrono::steady_clock;

// Sleeps until the armed deadline, then wakes Qt's event dispatcher. A wake
// that arrives after the wait has ended only makes the next wait look once
// more; every wait checks its own deadline.
class DeadlineWaker {
public:
    explicit DeadlineWaker(QAbstractEventDispatcher* dispatcher)
        : dispatcher_(dispatcher), thread_([this] { run(); }) {}
    ~DeadlineWaker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    void arm(SteadyClock::time_point deadline) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            deadline_ = deadline;
            armed_ = true;
        }
        changed_.notify_all();
    }
    void disarm() {
        std::lock_guard<std::mutex> lock(mutex_);
        armed_ = false;
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!quit_) {
            if (!armed_) {
                changed_.wait(lock);
                continue;
            }
            SteadyClock::time_point deadline = deadline_;
            changed_.wait_until(lock, deadline);
            if (armed_ && deadline_ == deadline && SteadyClock::now() >= deadline) {
                armed_ = false;
                dispatcher_->wakeUp();   // thread-safe by Qt's contract
            }
        }
    }

    QAbstractEventDispatcher* dispatcher_;
    std::mutex mutex_;
    std::condition_variable changed_;
    SteadyClock::time_point deadline_{};
    bool armed_ = false;
    bool quit_ = false;
    std::thread thread_;   // last: starts once the fields above exist
};

QtEventWait::QtEventWait() = default;
QtEventWait::~QtEventWait() = default;

void QtEventWait::wait_for_input(int32_t timeout_ms, InputSeen input_seen) {
    application();
    if (timeout_ms == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    const auto waiting = QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents;
    if (timeout_ms < 0) {
        do QCoreApplication::processEvents(waiting);
        while (!input_seen());
        return;
    }
    if (!waker_) waker_ = std::make_unique<DeadlineWaker>(QAbstractEventDispatcher::instance(QThread::currentThread()));
    const SteadyClock::time_point deadline = SteadyClock::now() + std::chrono::milliseconds(timeout_ms);
    waker_->arm(deadline);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (!input_seen() && SteadyClock::now() < deadline) QCoreApplication::processEvents(waiting);
    waker_->disarm();
}

void QtEventWait::call_on_event_thread(EventThreadCall call, void* argument) { queue_call_on_gui_thread(call, argument); }

bool QtEventWait::on_event_thread() { return on_gui_thread(); }

void queue_call_on_gui_thread(EventThreadCall call, void* argument) {
    // A queued call to the application object: Qt wakes the GUI thread's dispatcher.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        call(argument);   // no event thread yet: nothing can be waiting for it
        return;
    }
    QMetaObject::invokeMethod(app, [call, argument] { call(argument); }, Qt::QueuedConnection);
}

bool on_gui_thread() {
    QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

}  // namespace platform::qt

namespace platform {
namespace {
EventWait* g_event_wait = nullptr;
}

void install_event_wait(EventWait* wait) { g_event_wait = wait; }

EventWait& event_wait() {
    static qt::QtEventWait qt_wait;
    return g_event_wait ? *g_event_wait : qt_wait;
}

}  // namespace platform
