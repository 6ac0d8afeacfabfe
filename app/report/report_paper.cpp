// The report on paper: A4 at 600 dots per inch, text of about 10 points,
// black and dark colours on white so that a black-and-white printer keeps
// it legible; each row on two lines, its values and then its verdict.
#include "app/report/report_cells.h"
#include "app/report/report_page.h"
#include "app/report/view_colours.h"
#include "app/shell/app_state.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"
#include "app/shell/language.h"

namespace {

constexpr int32_t LEFT = REPORT_PAPER_LEFT;
constexpr int32_t RIGHT = 4630;
constexpr int32_t TOP = 330;
constexpr int32_t LINE = REPORT_PAPER_LINE;
constexpr int32_t ROW = REPORT_PAPER_ROW;
constexpr int32_t COLUMN_X[REPORT_COLUMNS] = {0, 210, 540, 800, 1050, 1920, 2300, 2900, 3550};
constexpr int32_t VERDICT_INDENT = REPORT_PAPER_VERDICT_X - REPORT_PAPER_LEFT;
constexpr int32_t ROWS_Y = REPORT_PAPER_ROWS_Y;
constexpr int32_t FOOT_Y = ROWS_Y + REPORT_PAPER_ROWS * ROW + 40;

constexpr VerdictInks INKS = {GOOD_GREEN, FAULT_RED, UNSURE_BROWN};

// The program, the series' date and time and the port, the page number on
// the right; the norm and, when set, the EP below.
void draw_head(int32_t page, int32_t pages) {
    set_drawing_font(font_handle(FONT_REPORT_PRINT_TITLE));
    const int32_t start = append_temp("Wählprobe – ");
    title_text();   // appended behind the program's name
    if (series_port_name()[0] != '\0') {
        append_temp(", ");
        append_temp(series_port_name());
    }
    draw_temp(LEFT, TOP, start, INK);
    set_drawing_font(font_handle(FONT_REPORT_PRINT));
    const int32_t number = page_text(page, pages);
    draw_text(RIGHT - text_extent(temp_text(number)), TOP + 20, temp_text(number), INK);
    reset_temp(number);
    const int32_t norm_lines = draw_wrapped(LEFT, TOP + 170, norm_text(), INK, RIGHT - LEFT, LINE, 3, ", ");
    draw_wrapped(LEFT, TOP + 170 + norm_lines * LINE, ep_text(), FAULT_RED, RIGHT - LEFT, LINE, 2, ", ");
    const int32_t headings_y = ROWS_Y - LINE - 40;
    for (int32_t column = 0; column < REPORT_COLUMNS; ++column)
        draw_text(LEFT + COLUMN_X[column], headings_y, column_heading(column, true), PAPER_HEADING);
    fill_box(LEFT, ROWS_Y - 30, RIGHT - LEFT, 4, PAPER_RULE);
}

void draw_row(const ReportRow& row, int32_t y) {
    for (int32_t column = 0; column < REPORT_COLUMNS; ++column)
        draw_temp(LEFT + COLUMN_X[column], y, column_text(column, row), cell_ink(column, row, INKS, INK));
    draw_wrapped(LEFT + VERDICT_INDENT, y + LINE, verdict_text(row), verdict_ink(verdict_colour(row.faults), INKS),
                 RIGHT - LEFT - VERDICT_INDENT, LINE, 1, ", ");
}

void draw_foot(const ReportSummary& summary) {
    fill_box(LEFT, FOOT_Y, RIGHT - LEFT, 4, PAPER_RULE);
    const int32_t lines = draw_wrapped(LEFT, FOOT_Y + 40, summary_text(summary), INK, RIGHT - LEFT, LINE, 2, ",  ");
    const int32_t colour = series_ink(summary, INKS);
    draw_wrapped(LEFT, FOOT_Y + 40 + lines * LINE, series_verdict(summary), colour, RIGHT - LEFT, LINE, 4, "; ");
}

}  // namespace

void draw_report_paper(int32_t page, int32_t pages) {
    set_drawing_mode(MODE_TRANSPARENT);
    draw_head(page, pages);
    const int32_t rows = report_rows(), first = page * REPORT_PAPER_ROWS;
    for (int32_t i = 0; i < REPORT_PAPER_ROWS && first + i < rows; ++i) draw_row(report_row(first + i), ROWS_Y + i * ROW);
    if (rows == 0) draw_text(LEFT, ROWS_Y, Text::tr("Noch keine Ziffer gemessen."), INK);
    draw_foot(report_summary());
}
