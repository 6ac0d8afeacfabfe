// The main window: every gadget of the program and the images drawn at start.
#pragma once

void build_main_window();      // the window, its gadgets, gauge faces, hint and strip header
void fill_reference_table();   // the eight rows of the wiring table in list 907
