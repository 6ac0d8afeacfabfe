#include "platform/qt/qt_event_wait.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/qt/qt_application.h"

namespace platform::qt {

namespace {

timespec monotonic_now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

timespec after_ms(timespec from, int32_t ms) {
    from.tv_sec += ms / 1000;
    from.tv_nsec += long(ms % 1000) * 1000000L;
    if (from.tv_nsec >= 1000000000L) {
        from.tv_sec += 1;
        from.tv_nsec -= 1000000000L;
    }
    return from;
}

bool reached(const timespec& deadline) {
    const timespec now = monotonic_now();
    return now.tv_sec > deadline.tv_sec || (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec);
}

}  // namespace

// Ends timed waits at their deadline: a timer descriptor that Qt's event
// dispatcher watches along with its other sources, so the thread that waits
// sleeps in the dispatcher's own poll and wakes there, with no second thread
// and no allocation per wait. The timer fires once per armed wait; an idle
// program has none armed and never wakes for it. Owned by the application
// object (which lives until the process ends), which also closes the timer.
class DeadlineTimer final : public QSocketNotifier {
public:
    static DeadlineTimer* make() {
        const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        return fd < 0 ? nullptr : new DeadlineTimer(fd);
    }
    ~DeadlineTimer() override {
        setEnabled(false);
        close(fd_);
    }
    void arm(const timespec& deadline) {
        itimerspec when{};
        when.it_value = deadline;
        fired_ = false;
        timerfd_settime(fd_, TFD_TIMER_ABSTIME, &when, nullptr);   // also clears an earlier expiry
    }
    // A wait that ended before its deadline takes its timer along.
    void disarm() {
        if (fired_) return;
        const itimerspec off{};
        timerfd_settime(fd_, 0, &off, nullptr);
    }

private:
    explicit DeadlineTimer(int fd) : QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance()), fd_(fd) {
        connect(this, &QSocketNotifier::activated, this, [this] { expire(); });
    }
    void expire() {
        uint64_t expiries = 0;
        while (read(fd_, &expiries, sizeof expiries) < 0 && errno == EINTR) {
        }
        fired_ = true;
    }

    int fd_;
    bool fired_ = true;
};

QtEventWait::QtEventWait() = default;
QtEventWait::~QtEventWait() = default;   // the timer goes with the application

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
    if (!timer_) timer_ = DeadlineTimer::make();
    const timespec deadline = after_ms(monotonic_now(), timeout_ms);
    if (!timer_) {   // no timer descriptor left: dispatch what is there and sleep out the limit
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!input_seen())
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
            }
        return;
    }
    // Dispatches what is pending without sleeping; sleeps only when nothing is.
    timer_->arm(deadline);
    do QCoreApplication::processEvents(waiting);
    while (!input_seen() && !reached(deadline));
    timer_->disarm();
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
