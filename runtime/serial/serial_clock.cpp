#include "platform/clock.h"
#include "platform/priority.h"
#include "runtime/serial/serial_port.h"

uint32_t clock_ms() { return platform::clock().now_ms(); }

// A negative wait would be an almost endless one as an unsigned count; it counts as no wait.
void delay_ms(int32_t milliseconds) { platform::clock().sleep_ms(milliseconds > 0 ? uint32_t(milliseconds) : 0); }

void raise_timing_priority() { platform::priority().raise(); }

void restore_timing_priority() { platform::priority().restore(); }
