// The images that the main window draws for itself at start, and the
// ratio gauge's scale and read-out, which read the share of the language.
#pragma once
#include <cstdint>

bool draw_gauge_face(int image);   // frame and texts of gauge image 0 (frequency) or 1 (ratio); false if it could not be made
bool draw_hint();                  // image 2: "dial 2 to 0" on a red rounded box
bool draw_strip_header();          // image 30: the heading shown before the first strip of a test
void label_ratio_scale();                         // the ratio gauge's scale texts: closed share in German, break share in English
void show_ratio_readout(int32_t closed_percent);  // the ratio gauge's slider and value (break in English); 0: at rest
