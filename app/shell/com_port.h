// Finding the COM port the dial is wired to.
#pragma once
#include <cstdint>

void select_com_port();                  // probes COM1..COM26, tells the user, asks when several; sets port_name ("" for none)
int32_t open_dial_port(const char* name);  // opens port 0 with the line settings of every probe and test; 0 on failure
