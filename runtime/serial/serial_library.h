// Inside the serial library: the state block and the registry record.
#pragma once
#include "platform/serial_driver.h"
#include "runtime/base/registry.h"

struct SerialPortRecord {
    platform::SerialHandle handle;   // non-zero exactly while the port is open
};

struct SerialLibraryState {
    ObjectRegistry* ports;
    int32_t last_open_failure;   // SERIAL_OPEN_* of the last open_serial_port
};

SerialLibraryState* serial_library();              // null while the runtime is stopped
SerialPortRecord* find_serial_port(int32_t number);   // the open port of this number, or null
