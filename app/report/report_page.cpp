#include "app/report/report_page.h"
#include "app/report/view_colours.h"

#include "app/report/report.h"
#include "app/report/report_cells.h"
#include "app/shell/app_state.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"
#include "app/shell/language.h"

// On the strips' background, so the report looks like the strips beside it.
namespace {

// Left edges of the columns.
constexpr int32_t COLUMN_X[REPORT_COLUMNS] = {8, 40, 95, 140, 180, 330, 400, 520, 625};
constexpr int32_t NORM_X = 330;
constexpr int32_t PAGE_X = 1120;
constexpr int32_t FOOT_Y = REPORT_FIRST_ROW_Y + REPORT_SCREEN_ROWS * REPORT_ROW_PITCH;

constexpr VerdictInks INKS = {GOOD_GREEN, FAULT_RED, UNSURE_BROWN};

void draw_frame() {
    const int32_t w = REPORT_WIDTH, h = REPORT_HEIGHT;
    fill_box(0, 0, w, h, VIEW_GROUND);
    draw_line(0, 0, w - 1, 0, SCALE_BLUE);
    draw_line(0, h - 1, w - 1, h - 1, SCALE_BLUE);
    draw_line(0, 0, 0, h - 1, SCALE_BLUE);
    draw_line(w - 1, 0, w - 1, h - 1, SCALE_BLUE);
}

void draw_title_and_headings() {
    draw_temp(COLUMN_X[0], 3, title_text(), INK);
    draw_temp(NORM_X, 3, norm_text(), LABEL_BLUE);
    for (int32_t column = 0; column < REPORT_COLUMNS; ++column)
        draw_text(COLUMN_X[column], 19, column_heading(column, false), LABEL_BLUE);
    draw_text(REPORT_VERDICT_X, 19, Text::tr("Urteil nach Norm"), LABEL_BLUE);
}

void draw_row(const ReportRow& row, int32_t y) {
    for (int32_t column = 0; column < REPORT_COLUMNS; ++column) {
        const int32_t ink = cell_ink(column, row, INKS, INK);
        draw_temp(COLUMN_X[column], y, column_text(column, row), ink);
    }
    draw_temp(REPORT_VERDICT_X, y, verdict_text(row), verdict_ink(verdict_colour(row.faults), INKS));
}

void draw_summary(int32_t page, const ReportSummary& summary) {
    draw_line(4, FOOT_Y, REPORT_WIDTH - 5, FOOT_Y, SCALE_BLUE);
    draw_temp(COLUMN_X[0], FOOT_Y + 2, summary_text(summary), INK);
    const int32_t pages = report_pages(REPORT_SCREEN_ROWS);
    if (pages > 1) draw_temp(PAGE_X, FOOT_Y + 2, page_text(page, pages), LABEL_BLUE);
    const int32_t colour = series_ink(summary, INKS);
    draw_wrapped(COLUMN_X[0], FOOT_Y + 16, series_verdict(summary), colour, REPORT_WIDTH - 2 * COLUMN_X[0], REPORT_ROW_PITCH,
                 2, "; ");
}
}  // namespace

int32_t report_pages(int32_t rows_per_page) {
    const int32_t rows = report_rows();
    return rows == 0 ? 1 : (rows + rows_per_page - 1) / rows_per_page;
}

void draw_report_page(int32_t page) {
    set_drawing_mode(MODE_TRANSPARENT);
    set_drawing_font(font_handle(FONT_REPORT));
    draw_frame();
    draw_title_and_headings();
    const int32_t rows = report_rows(), first = page * REPORT_SCREEN_ROWS;
    for (int32_t i = 0; i < REPORT_SCREEN_ROWS && first + i < rows; ++i)
        draw_row(report_row(first + i), REPORT_FIRST_ROW_Y + i * REPORT_ROW_PITCH);
    if (rows == 0)
        draw_text(COLUMN_X[1], REPORT_FIRST_ROW_Y, Text::tr("Noch keine Ziffer gemessen: Prüfung einschalten und die Ziffern 2 bis 0 wählen."),
                  LABEL_BLUE);
    draw_summary(page, report_summary());
}
