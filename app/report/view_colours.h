// Private to app/report: the colours of the report and the trend, on
// screen and on paper. Every text stands in one of the inks below on one of
// the grounds listed with it, and each such pair keeps a contrast of at
// least 4.5:1 (WCAG 2, body text); red marks only what is wrong. The other
// colours draw lines, bands and points, never text.
#pragma once
#include <cstdint>

#include "runtime/gui/gui.h"   // rgb

// Grounds
constexpr int32_t VIEW_GROUND = rgb(177, 255, 255);    // the strips' background, behind both views on screen
constexpr int32_t PAPER_GROUND = rgb(255, 255, 255);
constexpr int32_t BAND_GREEN = rgb(200, 240, 200);     // the norm's tolerance band, which a note may cross

// Inks
constexpr int32_t INK = rgb(0, 0, 0);                  // values, titles, figures
constexpr int32_t LABEL_BLUE = rgb(40, 60, 150);       // headings, scales, the norm, notes
constexpr int32_t MARK_BLUE = rgb(0, 0, 170);          // a new stretch: its line and its label
constexpr int32_t FAULT_RED = rgb(190, 0, 0);          // out of tolerance: a fault of the dial
constexpr int32_t GOOD_GREEN = rgb(0, 110, 0);         // in tolerance
constexpr int32_t UNSURE_BROWN = rgb(150, 75, 0);      // not judged: the measurement cannot say
constexpr int32_t PAPER_HEADING = rgb(0, 0, 140);      // the printed report's column headings

// Lines only
constexpr int32_t SCALE_BLUE = rgb(148, 162, 251);     // frames and axes, as on the strips
constexpr int32_t NORM_GREEN = rgb(0, 140, 0);         // the norm's nominal value
constexpr int32_t MEAN_ORANGE = rgb(230, 120, 0);      // a stretch's mean
constexpr int32_t PAPER_RULE = rgb(110, 110, 110);

// Every colour above: the views draw in no other.
constexpr int32_t VIEW_COLOURS[] = {VIEW_GROUND, PAPER_GROUND, BAND_GREEN,   INK,        LABEL_BLUE, MARK_BLUE,  FAULT_RED,
                                    GOOD_GREEN,  UNSURE_BROWN, PAPER_HEADING, SCALE_BLUE, NORM_GREEN, MEAN_ORANGE, PAPER_RULE};

struct InkOnGround {
    const char* use;
    int32_t ink, ground;
};

// Every ink a view draws text in, with every ground that text can stand on.
constexpr InkOnGround VIEW_TEXT_COLOURS[] = {
    {"report: values, title and summary", INK, VIEW_GROUND},
    {"report: headings, norm, page, empty report", LABEL_BLUE, VIEW_GROUND},
    {"report: a cell or verdict out of tolerance", FAULT_RED, VIEW_GROUND},
    {"report: a verdict in tolerance", GOOD_GREEN, VIEW_GROUND},
    {"report: a digit not judged", UNSURE_BROWN, VIEW_GROUND},
    {"trend: title and stretches", INK, VIEW_GROUND},
    {"trend: scales, units, legend", LABEL_BLUE, VIEW_GROUND},
    {"trend: the note of an empty session, across the band", LABEL_BLUE, BAND_GREEN},
    {"trend: a stretch's label", MARK_BLUE, VIEW_GROUND},
    {"printed report: values", INK, PAPER_GROUND},
    {"printed report: headings", PAPER_HEADING, PAPER_GROUND},
    {"printed report: faults and the EP", FAULT_RED, PAPER_GROUND},
    {"printed report: in tolerance", GOOD_GREEN, PAPER_GROUND},
    {"printed report: not judged", UNSURE_BROWN, PAPER_GROUND},
    {"printed trend: texts", INK, PAPER_GROUND},
    {"printed trend: scales, units, legend", LABEL_BLUE, PAPER_GROUND},
    {"printed trend: a stretch's label", MARK_BLUE, PAPER_GROUND},
};
