#include "runtime/base/fault_handler.h"

#include <signal.h>
#include <ucontext.h>

#include "runtime/base/heap.h"
#include "runtime/base/registry.h"

// The handler only stores plain values and calls sigaction and raise, which
// are safe inside a signal handler. A fault the processor raised comes back
// by itself when the handler returns and the instruction runs again, now met
// by the earlier handler (the default one, or a debugging tool's); a signal
// sent by a process is raised again instead.

namespace {

constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int FAULT_SIGNAL_COUNT = 4;

struct FaultState {
    FaultRecord record;
    struct sigaction previous[FAULT_SIGNAL_COUNT];
    bool installed;
};

void* g_fault_state = nullptr;  // the fault handler's library state block

FaultState* fault_state() { return static_cast<FaultState*>(library_state(&g_fault_state)); }

void restore_previous(FaultState* state) {
    if (!state->installed) return;
    for (int i = 0; i < FAULT_SIGNAL_COUNT; ++i) sigaction(FAULT_SIGNALS[i], &state->previous[i], nullptr);
    state->installed = false;
}

void record_context(FaultRecord* record, const void* context) {
#if defined(__x86_64__)
    const auto* uc = static_cast<const ucontext_t*>(context);
    record->address = uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
    record->stack_pointer = uintptr_t(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    const auto* uc = static_cast<const ucontext_t*>(context);
    record->address = uintptr_t(uc->uc_mcontext.pc);
    record->stack_pointer = uintptr_t(uc->uc_mcontext.sp);
#else
    (void)record;
    (void)context;
#endif
}

void on_fault(int signal, siginfo_t* info, void* context) {
    FaultState* state = fault_state();
    if (state) {
        state->record.signal = signal;
        state->record.code = info ? info->si_code : 0;
        if (info && (signal == SIGSEGV || signal == SIGBUS)) state->record.access_address = uintptr_t(info->si_addr);
        if (context) record_context(&state->record, context);
        restore_previous(state);
    }
    if (!info || info->si_code <= 0) raise(signal);  // sent, not raised by the processor
}

}  // namespace

void install_fault_handler() {
    FaultState* state = static_cast<FaultState*>(create_library_state(&g_fault_state, sizeof(FaultState), nullptr));
    if (!state) return;
    struct sigaction action {};
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < FAULT_SIGNAL_COUNT; ++i) sigaction(FAULT_SIGNALS[i], &action, &state->previous[i]);
    state->installed = true;
}

void remove_fault_handler() {
    FaultState* state = fault_state();
    if (!state) return;
    restore_previous(state);
    g_fault_state = nullptr;
    heap_free(main_heap(), state);
}

const FaultRecord* last_fault() {
    FaultState* state = fault_state();
    return state ? &state->record : nullptr;
}
