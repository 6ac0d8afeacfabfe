#include "platform/linux/linux_serial_errors.h"

#include <cerrno>

namespace platform {

SerialOpenFailure open_failure_of(int error_number) {
    switch (error_number) {
    case 0: return SERIAL_FAILURE_NONE;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO:   // a ttyS node without a UART behind it
        return SERIAL_FAILURE_ABSENT;
    case EACCES:
    case EPERM:
        return SERIAL_FAILURE_PERMISSION;
    case EBUSY:         // another opener set TIOCEXCL
    case EWOULDBLOCK:   // another opener holds the advisory lock
        return SERIAL_FAILURE_BUSY;
    default:
        return SERIAL_FAILURE_OTHER;
    }
}

// A pulled USB adapter hangs its tty up: requests then fail with EIO, and
// some drivers answer ENODEV or ENXIO while they tear the port down.
bool device_gone(int error_number) { return error_number == EIO || error_number == ENODEV || error_number == ENXIO; }

}  // namespace platform
