// Finding the COM port the dial is wired to.
#pragma once

void select_com_port();  // probes COM1..COM26, tells the user, asks when several; sets port_name ("" for none)
