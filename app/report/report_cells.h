// Private to app/report: the texts of the report's cells, made at the top of
// the temporary area, for the page on screen and the pages on paper alike,
// and text wrapped over lines.
#pragma once
#include <cstdint>

#include "app/report/report.h"

enum ReportColumn {
    COLUMN_NUMBER_CELL, COLUMN_PULSES_CELL, COLUMN_FREQUENCY_CELL, COLUMN_CLOSED_CELL, COLUMN_PERIODS_CELL,
    COLUMN_FIRST_PERIOD_CELL, COLUMN_BREAKS_CELL, COLUMN_NSA_CELL, COLUMN_NSR_CELL, REPORT_COLUMNS,
};

const char* column_heading(int32_t column, bool short_form);  // "Nr.", "Impulse", ...; short_form for paper
int32_t column_text(int32_t column, const ReportRow& row);   // the cell's text; returns where it starts
int32_t column_faults(int32_t column);                       // FAULT_ bits that mark the cell
int32_t verdict_text(const ReportRow& row);                  // the verdict, with the timing note of a digit not judged
int32_t summary_text(const ReportSummary& summary);          // means, ranges and counts
int32_t page_text(int32_t page, int32_t pages);              // "Seite 1 von 3" (page from 0)
int32_t title_text();                                        // "Messbericht der Reihe vom dd.mm.yyyy hh:ii"
int32_t ep_text();                                           // the EP in force when it is not 1; "" otherwise

struct VerdictInks {
    int32_t good, fault, unsure;   // in tolerance, out of it, not judged
};
int32_t verdict_ink(VerdictColour verdict, const VerdictInks& inks);
// A cell's colour: a figure of a digit whose timing was not judged in the
// not-judged colour (it means nothing), a cell its faults mark in the
// fault colour, else ink.
int32_t cell_ink(int32_t column, const ReportRow& row, const VerdictInks& inks, int32_t ink);
int32_t series_ink(const ReportSummary& summary, const VerdictInks& inks);   // the colour of the series' verdict
void draw_temp(int32_t x, int32_t y, int32_t start, int32_t colour);         // draws the text at start, then drops it

// Draws the text at position start in lines at most room wide, broken after
// a separator (", " or "; ") where the next part would cross, on at most
// max_lines lines (the last takes the rest); drops the text and returns the
// lines drawn.
int32_t draw_wrapped(int32_t x, int32_t y, int32_t start, int32_t colour, int32_t room, int32_t pitch, int32_t max_lines,
                     const char* separator);
