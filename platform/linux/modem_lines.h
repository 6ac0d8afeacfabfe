// The Linux serial driver's line mapping, kept free of system calls so a
// table test covers it (pseudo-terminals have no modem lines to show it):
// the tty's TIOCM_* status bits to the platform's MS_* bits, and control
// requests to the TIOCM_* bit that TIOCMBIS or TIOCMBIC changes.
#pragma once
#include <cstdint>

#include "platform/serial_driver.h"

namespace platform {

// A change of one modem-control output: set (TIOCMBIS) or clear (TIOCMBIC) `bit`.
struct ModemLineChange {
    int bit;   // TIOCM_RTS or TIOCM_DTR
    bool on;
};

uint32_t modem_status_bits(int tiocm_lines);   // MS_ bits: DCD (nsi), RI (nsa), DSR (nsr), CTS
bool modem_line_change(SerialControlRequest request, ModemLineChange* change);   // false for break and unknown requests

}  // namespace platform
