// The runtime's start and stop sequences: every runtime library enters its
// start and its stop in one table, run in a fixed order before the
// application's first statement and after its last.
#pragma once

void start_runtime();          // starts every library in order; heaps first, fault handler last
void stop_runtime();           // stops every library in order and ends the process with exit code 0 (tests: returns)
void stop_runtime_no_exit();   // the same stop sequence without ending the process (tests)
bool runtime_running();        // true between start_runtime and the stop
