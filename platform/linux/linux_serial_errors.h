// What a system error number means for a serial device: why an open failed,
// and whether a failing request says that the device has gone away.
#pragma once
#include "platform/serial_driver.h"

namespace platform {

// The failure an open's errno stands for: missing devices and nodes without
// hardware are ABSENT, refused rights PERMISSION, a holder BUSY.
SerialOpenFailure open_failure_of(int error_number);

// True for the errors of a device that was unplugged or hung up while open.
bool device_gone(int error_number);

}  // namespace platform
