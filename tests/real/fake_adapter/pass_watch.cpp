#include "tests/real/fake_adapter/pass_watch.h"

#include <cstring>

namespace fake_dial {

void reset_pass_watch(PassWatch* watch) { std::memset(watch, 0, sizeof *watch); }

void note_status_read(PassWatch* watch, int64_t t_ns, int window) {
    const int slot = int(watch->count % 6);
    watch->times_ns[slot] = t_ns;
    watch->windows[slot] = window;
    watch->count += 1;
    if (window < 0) return;
    // Spans count only when every read in them lies in the same digit's window.
    auto earlier = [&](int back) { return int((watch->count - 1 - back) % 6); };
    auto same_window = [&](int back) {
        for (int b = 1; b <= back; ++b)
            if (watch->windows[earlier(b)] != window) return false;
        return true;
    };
    if (watch->count > 4 && same_window(4)) {
        const int64_t pass = t_ns - watch->times_ns[earlier(4)];
        if (pass > watch->pass_max_ns) watch->pass_max_ns = pass;
        watch->pass_sum_ns += pass;
        watch->pass_count += 1;
    }
    if (watch->count > 5 && same_window(5)) {
        const int64_t sampling = t_ns - watch->times_ns[earlier(5)];
        if (sampling > watch->sampling_max_ns) watch->sampling_max_ns = sampling;
    }
}

}  // namespace fake_dial
