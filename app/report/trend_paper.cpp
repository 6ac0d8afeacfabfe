// The trend on an A4 page at 600 dpi: drawn anew at the page's resolution
// (not the window's picture enlarged), so lines are sharp and every text is
// 10 points, like the printed report's: the heading, the norm and the
// legend, the plot filling the upper two thirds, the stretches below.
#include "app/report/report_cells.h"
#include "app/report/report_page.h"
#include "app/report/trend_page.h"
#include "app/report/view_colours.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"

namespace {
constexpr int32_t LEFT = REPORT_PAPER_LEFT, TOP = 330, LINE = REPORT_PAPER_LINE;
constexpr int32_t RIGHT = TREND_PAPER.x + TREND_PAPER.width;
constexpr int32_t STRETCHES_Y = TREND_PAPER.closed_bottom + 200;
constexpr int32_t PAGE_FOOT = 6700;   // above the bottom margin of any printer
constexpr StretchBlock STRETCHES = {LEFT, STRETCHES_Y, RIGHT - LEFT, LINE, 0, (PAGE_FOOT - STRETCHES_Y) / LINE, false};

static_assert(STRETCHES.lines >= 15, "room for the figures of fifteen stretches");
}  // namespace

void draw_trend_paper() {
    set_drawing_mode(MODE_TRANSPARENT);
    set_drawing_font(font_handle(FONT_REPORT_PRINT_TITLE));
    const int32_t title = append_temp("Wählprobe – ");
    trend_title_text();   // behind the program's name
    if (series_port_name()[0] != '\0') {
        append_temp(", ");
        append_temp(series_port_name());
    }
    draw_temp(LEFT, TOP, title, INK);
    set_drawing_font(font_handle(FONT_REPORT_PRINT));
    const int32_t lines = draw_wrapped(LEFT, TOP + 170, norm_text(), INK, RIGHT - LEFT, LINE, 2, ", ");
    draw_temp(LEFT, TOP + 170 + lines * LINE, trend_legend_text(), LABEL_BLUE);
    draw_trend_scales(TREND_PAPER);
    if (app.session_count == 0)
        draw_text(TREND_PAPER.left + 100, TREND_PAPER.frequency_top + 200, Text::tr("Noch keine Ziffer in dieser Sitzung."), LABEL_BLUE);
    draw_trend_digits(TREND_PAPER);
    draw_stretch_block(STRETCHES);
}
