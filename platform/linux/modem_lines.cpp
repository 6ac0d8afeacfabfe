#include "platform/linux/modem_lines.h"

#include <sys/ioctl.h>

namespace platform {

uint32_t modem_status_bits(int lines) {
    return ((lines & TIOCM_CD) ? MS_RLSD_ON : 0u) | ((lines & TIOCM_RI) ? MS_RING_ON : 0u) |
           ((lines & TIOCM_DSR) ? MS_DSR_ON : 0u) | ((lines & TIOCM_CTS) ? MS_CTS_ON : 0u);
}

bool modem_line_change(SerialControlRequest request, ModemLineChange* change) {
    switch (request) {
    case SETRTS: *change = {TIOCM_RTS, true}; return true;
    case CLRRTS: *change = {TIOCM_RTS, false}; return true;
    case SETDTR: *change = {TIOCM_DTR, true}; return true;
    case CLRDTR: *change = {TIOCM_DTR, false}; return true;
    case SETBREAK:
    case CLRBREAK: return false;
    }
    return false;
}

}  // namespace platform
