// Watches the times of the program's status reads while a script's digits
// are dialled, to tell how often the program looks at its inputs. The
// measurement pass reads the status four times, so the time covered by four
// read intervals is one pass; an edge that appears just after one read is
// taken, at the latest, by the pass that ends with the fifth read after
// that read, so five intervals bound how late an edge is recorded.
#pragma once
#include <cstdint>

namespace fake_dial {

struct PassWatch {
    int64_t times_ns[6];
    int windows[6];        // the digit whose dialling window holds the read; -1 outside
    int64_t count;         // reads seen
    int64_t pass_max_ns, pass_sum_ns, pass_count;
    int64_t sampling_max_ns;
};

void reset_pass_watch(PassWatch* watch);

// Notes a read at t_ns that fell into the dialling window of digit window (-1: none).
void note_status_read(PassWatch* watch, int64_t t_ns, int window);

}  // namespace fake_dial
