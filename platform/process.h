// Ending the process: the one way out of the program. The program ends the
// process for real; whole-program tests install a recorder instead, so the
// run returns to the test with the exit code noted.
#pragma once

namespace platform {

class ProcessExit {
public:
    virtual ~ProcessExit() = default;
    virtual void end_process(int code) = 0;   // may return only in tests
};

void install_process_exit(ProcessExit* exit);  // not owned; null restores std::exit
void end_process(int code);                    // ends the process through the installed exit

}  // namespace platform
