// Program entry and exit.
#pragma once

void start_up();   // runtime, single-instance guard, pictures, font, logs, port, window, ideal dial, main loop
void shut_down();  // the runtime's stop sequence; ends the process with exit code 0
