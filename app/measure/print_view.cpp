#include "app/measure/measure.h"
#include "app/report/report.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/graphics/drawing.h"
#include "runtime/graphics/printer.h"
#include "runtime/gui/gui.h"

namespace {
// Left edges of the wiring table's columns on the page, in printer pixels.
constexpr int32_t COLUMN_X[7] = {130, 1530, 2200, 2440, 2680, 2930, 3430};

void print_strips() {
    for (int32_t slot = 1; slot <= app.digit_number; ++slot)
        draw_image_scaled(image_handle(IMAGE_STRIP_FIRST - 1 + slot), 300, slot * 550, 4000, 500);
}

void print_table_row(int32_t item, int32_t y) {
    for (int32_t column = 0; column < 7; ++column) {
        int32_t top = temp_top();
        draw_text_current(COLUMN_X[column], y, temp_text(get_list_item_text(GADGET_REFERENCE_LIST, item, column)));
        reset_temp(top);
    }
}

void print_help() {
    draw_image_scaled(image_handle(IMAGE_HELP_WIRING), 130, 100, 4500, 1000);
    draw_image_scaled(image_handle(IMAGE_HELP_INTERFACE), 130, 1400, 4500, 1000);
    set_drawing_font(font_handle(FONT_STRIP_HEADER));
    set_back_colour(rgb(255, 255, 255));
    set_front_colour(rgb(0, 0, 0));
    draw_text_current(130, 2700,
                      Text::tr("Anschluss bekannter Nummernschalter (ohne Gewähr auf Richtigkeit und Vollständigkeit):"));
    int32_t y = 2900;
    print_table_row(LIST_HEADER, y);
    for (int32_t row = 0; row <= 7; ++row) {
        print_table_row(row, y);
        y += 100;
    }
}
}  // namespace

// Prints what the lower half of the window shows: the strips, the report,
// or (while the help page button has a text) the help pictures and the
// wiring table.
void print_view() {
    int32_t top = temp_top();
    bool help_view = temp_text(get_gadget_text(GADGET_HELP_PAGE))[0] != '\0';
    reset_temp(top);
    if (!app.trend_shown && !app.report_shown && !help_view && !strips_kept_or_accepted(true)) return;
    if (!ask_printer()) return;
    if (!begin_print_job("Wählprobe")) return;
    if (begin_drawing(printer_canvas())) {
        if (app.trend_shown) print_trend();
        else if (app.report_shown) print_report();
        else if (help_view) print_help();
        else print_strips();
        end_drawing();
    }
    // The series (or the session) on paper counts as kept, as a saved one does.
    if (end_print_job() <= 0 || help_view) return;
    if (app.trend_shown) app.session_unsaved = 0;
    else app.series_unsaved = 0;
}
