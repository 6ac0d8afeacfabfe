#include "app/report/report.h"
#include "app/report/report_page.h"
#include "app/shell/app_state.h"
#include "app/shell/ui.h"
#include "runtime/graphics/drawing.h"
#include "runtime/graphics/printer.h"
#include "runtime/gui/gui.h"

void draw_report() {
    if (!create_image(IMAGE_REPORT, REPORT_WIDTH, REPORT_HEIGHT)) return;
    if (!begin_drawing(image_canvas(IMAGE_REPORT))) return;
    draw_report_page(0, 0, 1, FONT_REPORT);
    end_drawing();
    show_image(GADGET_REPORT_PICTURE, IMAGE_REPORT);
}

// The report takes the place of the strips, as the help pages do.
void show_report_view() {
    hide_gadget(GADGET_STRIP_AREA, 1);
    hide_gadget(GADGET_AUTHOR_LABEL, 1);
    hide_gadget(GADGET_REFERENCE_LIST, 1);
    hide_gadget(GADGET_HELP_PICTURE, 1);
    hide_gadget(GADGET_HELP_PAGE, 1);
    set_gadget_text(GADGET_HELP_PAGE, "");
    draw_report();
    hide_gadget(GADGET_REPORT_PICTURE, 0);
    app.report_shown = 1;
}

// On paper three times the screen's size, where the strip page puts its first strip.
void print_report() { draw_report_page(300, 550, 3, FONT_REPORT_PRINT); }
