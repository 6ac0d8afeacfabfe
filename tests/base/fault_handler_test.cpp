/*
 * Runs the runtime's fault handler inside death-test children. A processor fault and a raised
 * signal are each recorded and then passed on to the handler installed before the runtime started;
 * the test matches that handler's exit code 3 and its stderr line. It also checks that stopping
 * the runtime restores the earlier handlers, and that a fault still kills the process when there
 * was no earlier handler.
 */
#include "runtime/base/fault_handler.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/runtime.h"

namespace {

// The handler that was there before the runtime started: it reports what the
// runtime recorded and ends the child with exit code 3. Reaching it at all
// shows that the runtime put it back and let the fault go on to it.
void earlier_handler(int signal, siginfo_t*, void*) {
    const FaultRecord* fault = last_fault();
    char line[160];
    // %#lx prints 0x40 for the fault address but a plain 0 for zero, as the expected lines need; a
    // recorded code above zero is reported as processor, anything else as sent.
    int length = std::snprintf(line, sizeof line, "earlier handler: signal %d recorded %d access %#lx code %s\n",
                               signal, fault ? fault->signal : -1, fault ? (unsigned long)fault->access_address : 0ul,
                               fault && fault->code > 0 ? "processor" : "sent");
    // Exit code 4 marks a failed write, so it cannot pass as 3.
    if (write(2, line, size_t(length)) < 0) _exit(4);
    _exit(3);
}

void install_earlier_handler(int signal) {
    struct sigaction action {};
    action.sa_sigaction = earlier_handler;
    action.sa_flags = SA_SIGINFO;
    sigaction(signal, &action, nullptr);
}

using HandlerAddress = void (*)(int, siginfo_t*, void*);

HandlerAddress current_handler(int signal) {
    struct sigaction action {};
    // A null new action only reads the handler that is installed.
    sigaction(signal, nullptr, &action);
    return action.sa_sigaction;
}

}  // namespace

TEST(FaultHandler, RecordsASegmentationFaultThenHandsItOn) {
    // EXPECT_EXIT runs the block in a child process; the pattern expects 11, SIGSEGV's number on
    // Linux.
    EXPECT_EXIT(
        {
            install_earlier_handler(SIGSEGV);
            start_runtime();
            volatile uintptr_t where = 0x40;  // unknown to the compiler
            *reinterpret_cast<volatile int*>(where) = 1;
        },
        ::testing::ExitedWithCode(3), "earlier handler: signal 11 recorded 11 access 0x40 code processor");
}

TEST(FaultHandler, ASentSignalIsRaisedAgainForTheEarlierHandler) {
    EXPECT_EXIT(
        {
            install_earlier_handler(SIGILL);
            start_runtime();
            raise(SIGILL);
        },
        ::testing::ExitedWithCode(3), "earlier handler: signal 4 recorded 4 access 0 code sent");
}

TEST(FaultHandler, StopPutsBackTheEarlierHandlers) {
    const int signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
    HandlerAddress before[4];
    // Handler addresses are read before any start and compared after each stop; the second round
    // shows that a start after a stop works again.
    for (int i = 0; i < 4; ++i) before[i] = current_handler(signals[i]);
    for (int round = 0; round < 2; ++round) {
        start_runtime();
        ASSERT_NE(last_fault(), nullptr);
        EXPECT_EQ(last_fault()->signal, 0);
        for (int i = 0; i < 4; ++i) EXPECT_NE(current_handler(signals[i]), before[i]) << signals[i];
        stop_runtime_no_exit();
        EXPECT_EQ(last_fault(), nullptr);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(current_handler(signals[i]), before[i]) << signals[i];
    }
}

TEST(FaultHandler, AFaultStillEndsTheProcessTheOrdinaryWay) {
#if defined(__SANITIZE_ADDRESS__)
    const char* report = "AddressSanitizer: SEGV";  // the sanitizer's handler still gets the fault
#else
    const char* report = "";
#endif
    // With no earlier handler installed, the default action must still end the child; an empty
    // pattern accepts any output.
    EXPECT_DEATH(
        {
            start_runtime();
            volatile uintptr_t where = 0x40;
            *reinterpret_cast<volatile int*>(where) = 1;
        },
        report);
}
