// The trend in the window: a picture of the report's size whose unchanging
// part (background, frame, legend, bands and scales) is drawn once into an
// image of its own and copied under each new trend, so a digit costs only
// what changed.
#include "app/report/trend_page.h"

#include "app/report/report.h"
#include "app/report/report_cells.h"
#include "app/report/view_colours.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"

namespace {

constexpr int32_t MARGIN = 8;   // the texts' distance from the picture's edges

void draw_trend_base() {
    set_drawing_mode(MODE_TRANSPARENT);
    set_drawing_font(font_handle(FONT_REPORT));
    fill_box(0, 0, TREND_WIDTH, TREND_HEIGHT, VIEW_GROUND);
    draw_line(0, 0, TREND_WIDTH - 1, 0, SCALE_BLUE);
    draw_line(0, TREND_HEIGHT - 1, TREND_WIDTH - 1, TREND_HEIGHT - 1, SCALE_BLUE);
    draw_line(0, 0, 0, TREND_HEIGHT - 1, SCALE_BLUE);
    draw_line(TREND_WIDTH - 1, 0, TREND_WIDTH - 1, TREND_HEIGHT - 1, SCALE_BLUE);
    // The legend ends at the right edge, clear of the title at the left.
    const int32_t legend = trend_legend_text();
    draw_temp(TREND_WIDTH - MARGIN - text_extent(temp_text(legend)), 3, legend, LABEL_BLUE);
    draw_trend_scales(TREND_SCREEN);
}

}  // namespace

bool prepare_trend_base() {
    if (app.trend_base_drawn) return true;
    if (!create_image(IMAGE_TREND_BASE, TREND_WIDTH, TREND_HEIGHT)) return false;
    if (!begin_drawing(image_canvas(IMAGE_TREND_BASE))) return false;
    draw_trend_base();
    end_drawing();
    app.trend_base_drawn = 1;
    return true;
}

void draw_trend_page() {
    set_drawing_mode(MODE_TRANSPARENT);
    set_drawing_font(font_handle(FONT_REPORT));
    if (app.trend_base_drawn) draw_image(image_handle(IMAGE_TREND_BASE), 0, 0);
    else draw_trend_base();
    draw_temp(MARGIN, 3, trend_title_text(), INK);
    if (app.session_count == 0)
        draw_text(TREND_SCREEN.left + 10, TREND_SCREEN.frequency_top + 20,
                  Text::tr("Noch keine Ziffer in dieser Sitzung: Prüfung einschalten und wählen; \"Justiert\" trennt vor und nach dem Justieren."),
                  LABEL_BLUE);
    draw_trend_digits(TREND_SCREEN);
    draw_stretch_block(TREND_SUMMARIES);
}
