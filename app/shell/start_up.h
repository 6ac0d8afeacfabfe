// Program entry and exit: brings the runtime up and takes it down again.
#pragma once

void start_up();   // starts the runtime and runs the program; returns only through shut_down
void shut_down();  // stops the runtime and ends the process with exit code 0
