#include "app/report/report.h"
#include "app/report/report_cells.h"
#include "app/report/report_page.h"
#include "app/report/trend_page.h"
#include "app/shell/app_state.h"
#include "app/shell/ui.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"
#include "runtime/graphics/printer.h"
#include "runtime/gui/gui.h"
#include "app/shell/language.h"

static_assert(TREND_WIDTH == REPORT_PICTURE_WIDTH && TREND_HEIGHT == REPORT_PICTURE_HEIGHT, "the trend fills the report's place");

void draw_trend() {
    prepare_trend_base();
    if (!create_image(IMAGE_TREND, TREND_WIDTH, TREND_HEIGHT)) return;
    if (!begin_drawing(image_canvas(IMAGE_TREND))) return;
    draw_trend_page();
    end_drawing();
    show_image(GADGET_TREND_PICTURE, IMAGE_TREND);
}

// The trend takes the place of the strips, as the report does.
void show_trend_view() {
    hide_strips_and_help();
    hide_report_view();
    draw_trend();
    hide_gadget(GADGET_TREND_PICTURE, 0);
    hide_gadget(GADGET_TREND_CLEAR, 0);
    app.trend_shown = 1;
}

void hide_trend_view() {
    hide_gadget(GADGET_TREND_PICTURE, 1);
    hide_gadget(GADGET_TREND_CLEAR, 1);
    app.trend_shown = 0;
}

// After a digit's evaluation, after its strip: nothing when another view is shown.
void redraw_trend_if_shown() {
    if (app.trend_shown) draw_trend();
}

// Asked first, as for any measured values that would be lost.
void ask_clear_session() {
    if (app.session_count == 0) return;
    int32_t top = temp_top();
    append_temp(Text::tr("Den Verlauf der Sitzung mit "));
    int_to_text(app.session_count);
    append_temp(app.session_count == 1 ? Text::tr(" Ziffer löschen?") : Text::tr(" Ziffern löschen?"));
    if (app.session_unsaved) append_temp(Text::tr("\n\nEr wurde weder gespeichert noch gedruckt."));
    const int32_t answer =
        show_message(Text::tr("Verlauf löschen"), temp_text(top), MESSAGE_YES_NO | MESSAGE_ICON_QUESTION | MESSAGE_DEFAULT_SECOND);
    reset_temp(top);
    if (answer != ANSWER_YES) return;
    clear_session();
    if (app.trend_shown) draw_trend();
}

// One A4 page: the heading, the norm and the legend, the plot at the
// page's width and the stretches' figures, in text of 10 points.
void print_trend() { draw_trend_paper(); }
