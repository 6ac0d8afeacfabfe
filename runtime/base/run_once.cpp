#include <thread>

#include "runtime/base/block_pool.h"

// Flag protocol: 0 = not yet run, 1 = running, 2 = done. The caller that moves
// the flag from 0 to 1 runs fn; the others wait, yielding, until it reads 2.
void run_once(volatile int32_t* flag, void (*fn)()) {
    if (!flag) return;
    if (__atomic_load_n(flag, __ATOMIC_ACQUIRE) == 2) return;
    int32_t expected = 0;
    if (__atomic_compare_exchange_n(flag, &expected, 1, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
        if (fn) fn();
        __atomic_store_n(flag, 2, __ATOMIC_RELEASE);
        return;
    }
    while (__atomic_load_n(flag, __ATOMIC_ACQUIRE) != 2) std::this_thread::yield();
}
