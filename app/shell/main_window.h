// The main window: every gadget of the program and the images drawn at start.
#pragma once

void build_main_window();      // the window, its gadgets, gauge faces, hint and strip header
void create_reference_list();  // list 907, hidden, with its columns and the wiring table's rows in the program's language
void fill_reference_table();   // the eight rows of the wiring table in list 907
void label_main_window();      // every caption, tooltip, column title and the title in the program's language
void label_start_toggle();     // the test toggle's caption for its state (on: switch off), in the program's language
