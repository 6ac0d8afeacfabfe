// Fault handler: catches a crash (segmentation fault, bus error, arithmetic
// fault, illegal instruction) that reaches the top level, records what
// happened in the runtime's state, then puts back the handlers that were
// there before and lets the fault take its ordinary course with them.
#pragma once
#include <cstdint>

struct FaultRecord {
    int32_t signal;              // 0 until a fault was caught
    int32_t code;                // the kind of fault within the signal
    uintptr_t address;           // the instruction that faulted, when known
    uintptr_t access_address;    // the memory accessed (segmentation fault and bus error)
    uintptr_t stack_pointer;     // when known
};

void install_fault_handler();        // start: saves the current handlers, installs the recorder
void remove_fault_handler();         // stop: restores the saved handlers
const FaultRecord* last_fault();     // the recorded fault (signal 0: none); null while not installed
