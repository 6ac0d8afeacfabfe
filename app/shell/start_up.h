// Program entry and exit.
#pragma once

// Settings and command line (--help, --version and a wrong command line end here, before any window),
// runtime, language, single-instance guard, pictures, font, logs, port, window, ideal dial, main loop.
void start_up(int argc = 0, const char* const* argv = nullptr);
void shut_down();  // the runtime's stop sequence; ends the process with exit code 0
