// Shared modem-status reads for slow adapters. Some USB adapters ask the
// device on every status read, which takes about a millisecond; the
// measurement reads the status up to four times per pass, one read right
// after the other. A read that follows a device read within a short window
// takes that read's result instead of asking the device again.
#pragma once
#include <cstdint>

namespace platform {

// A quarter of the clock's millisecond: a shared result is never older than
// that, so an edge it hides moves by less than the timestamps' own rounding,
// while the reads of one pass (microseconds apart) are served by one device
// read. A bounce delay of 1 ms or more still gets a fresh second nsi reading.
constexpr uint64_t STATUS_SHARE_WINDOW_NS = 250000;

class StatusShare {
public:
    // The result of the last device read if it ended at most the window before now_ns.
    bool recent(uint64_t now_ns, uint32_t* bits) const {
        if (!valid_ || now_ns - read_at_ns_ > STATUS_SHARE_WINDOW_NS) return false;
        *bits = bits_;
        return true;
    }
    // Notes a device read that ended at read_at_ns.
    void keep(uint64_t read_at_ns, uint32_t bits) {
        valid_ = true;
        read_at_ns_ = read_at_ns;
        bits_ = bits;
    }
    void forget() { valid_ = false; }   // after a failed read: the next read asks the device

private:
    bool valid_ = false;
    uint64_t read_at_ns_ = 0;
    uint32_t bits_ = 0;
};

}  // namespace platform
