// Platform clock: the one seam through which the runtime reads time and
// waits. The program installs the Linux clock; tests install a virtual one.
#pragma once
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t now_ms() = 0;            // milliseconds since an arbitrary origin, wrapping at 2^32
    virtual void sleep_ms(uint32_t ms) = 0;   // waits ms milliseconds; 0 yields the processor
};

void install_clock(Clock* clock);   // not owned; null restores the built-in Linux clock
Clock& clock();                     // the installed clock

}  // namespace platform
