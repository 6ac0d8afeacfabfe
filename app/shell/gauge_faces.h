// The images that the main window draws for itself at start.
#pragma once

bool draw_gauge_face(int image);   // frame and texts of gauge image 0 (frequency) or 1 (ratio); false if it could not be made
bool draw_hint();                  // image 2: "dial 2 to 0" on a red rounded box
bool draw_strip_header();          // image 30: the heading shown before the first strip of a test
