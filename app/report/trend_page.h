// Private to app/report: the trend of the session, every digit's frequency
// and closed share in dialling order against the norm's band, the
// stretches' means, marks and figures; drawn on the current drawing session
// by one layout in the window's picture and by another on an A4 page.
#pragma once
#include <cstdint>

#include "app/report/report.h"       // StretchSummary
#include "app/shell/app_state.h"     // FONT_

// Where the plot's parts stand on a canvas, in its pixels.
struct TrendLayout {
    int32_t x, width;                         // the plot's area, from the units' column to its right edge
    int32_t left, right;                      // x of the first and the last digit's point
    int32_t frequency_top, frequency_bottom;  // 13 Hz .. 7 Hz
    int32_t closed_top, closed_bottom;        // 60 % .. 20 % closed (in English 40 % .. 80 % break)
    int32_t label_y;                          // the top of the stretches' labels, above the frequency plot
    int32_t scale_right;                      // where the scale numbers end, left of their ticks
    int32_t point, stroke;                    // a point's box; the width of a line
    int32_t font, text_height;                // FONT_ of the plot's texts; their line's height
};

constexpr int32_t TREND_WIDTH = 1230;    // the trend picture, in pixels
constexpr int32_t TREND_HEIGHT = 208;
constexpr int32_t TREND_SUMMARY_Y = 176;
constexpr int32_t TREND_FREQUENCY_LOW = 700, TREND_FREQUENCY_HIGH = 1300;  // centi-Hz at the bottom and the top
constexpr int32_t TREND_CLOSED_LOW = 200, TREND_CLOSED_HIGH = 600;         // permille at the bottom and the top

// In the window: the picture of 1230 x 208 pixels, text of the report's size.
constexpr TrendLayout TREND_SCREEN = {0, TREND_WIDTH, 70, 1220, 20, 95, 105, 170, 18, 56, 5, 1, FONT_REPORT, 14};
// On an A4 page at 600 dpi (4960 x 7016): the width of the printed report,
// text of 10 points, the plot filling the page's upper two thirds.
constexpr TrendLayout TREND_PAPER = {330, 4300, 900, 4560, 1000, 2700, 2950, 4450, 880, 820, 25, 5, FONT_REPORT_PRINT, 105};

int32_t trend_x(const TrendLayout& layout, int32_t index, int32_t count);   // x of digit index of count: the digits there are spread over the width
int32_t trend_frequency_y(const TrendLayout& layout, double centi_hz);      // y in the frequency plot, held inside it
int32_t trend_closed_y(const TrendLayout& layout, double permille);         // y in the closed-share plot, held inside it

void trend_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t stroke);   // across or down, stroke wide
void draw_trend_scales(const TrendLayout& layout);   // the norm's bands and lines, the axes, scale numbers and units
void draw_trend_digits(const TrendLayout& layout);   // the marks and their labels, the stretches' means, the points
void draw_trend_marks(const TrendLayout& layout);    // the lines where stretches begin, and their labels

// The stretches' labels above the plot, one at each stretch's start: the
// number and what began it ("2 Justiert"), the number alone where that
// does not fit before the next label, nothing where not even that fits.
struct MarkLabel {
    int32_t x, width;   // where it starts and how wide it is drawn; width 0: not drawn
    bool worded;        // the number and the word, or the number alone
};
// Places the labels of starts at x (ascending), with the widths of their
// worded and bare forms, up to right; writes count labels, none overlapping.
void place_mark_labels(const int32_t* x, const int32_t* worded, const int32_t* bare, int32_t count, int32_t gap,
                       int32_t right, MarkLabel* labels);

bool prepare_trend_base();   // the window's unchanging part, drawn once into its image; false if it cannot be made
void draw_trend_page();      // the window's picture on the current session: the base and the session's digits
void draw_trend_paper();     // the printed page on the current (printer) session

// The stretches' figures below the plot: flowing over lines (in the
// window) or one a line (on paper). When not all fit, the newest do, after
// a note that names those left out.
struct StretchBlock {
    int32_t x, y, width;   // the block's left, top and width
    int32_t pitch, gap;    // a line's height; the space between two figures on a line
    int32_t lines;         // lines it may fill
    bool flow;             // several figures to a line
};
// In the window: over two lines below the plot.
constexpr StretchBlock TREND_SUMMARIES = {8, TREND_SUMMARY_Y, TREND_WIDTH - 16, TREND_SCREEN.text_height, 16, 2, true};

int32_t stretch_block_lines(const StretchBlock& block, int32_t first);   // lines the figures from first on take, with the note
int32_t first_stretch_shown(const StretchBlock& block);   // the oldest stretch (0..) whose figures fit with all newer ones
void draw_stretch_block(const StretchBlock& block);       // the note on those left out, then the figures from the first shown
int32_t stretch_text(const StretchSummary& stretch);      // "Abschnitt 2 (justiert): 9,80 Hz ± 0,05, 38,2 % zu ± 0,4, 20 Ziffern"
int32_t stretches_left_out_text(int32_t first_shown);     // "Abschnitte 1 bis 3: im Ausdruck und in der CSV"
int32_t trend_title_text();                               // "Verlauf der Sitzung: 30 Ziffern, 2 Abschnitte"
int32_t trend_legend_text();                              // "grün: Toleranz, Linie: Sollwert nach Norm ..."
