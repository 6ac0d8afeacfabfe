// Private to app/report: the report drawn on the current drawing session,
// on screen at scale 1 and on paper at a larger scale with a larger font.
#pragma once
#include <cstdint>

constexpr int32_t REPORT_WIDTH = 1260;   // the report at scale 1, in pixels
constexpr int32_t REPORT_HEIGHT = 208;
constexpr int32_t REPORT_FIRST_ROW_Y = 36;
constexpr int32_t REPORT_ROW_PITCH = 15;
constexpr int32_t REPORT_SUMMARY_Y = 190;
constexpr int32_t REPORT_VERDICT_X = 900;   // the verdict column

void draw_report_page(int32_t left, int32_t top, int32_t scale, int32_t font);   // font: a FONT_ number
