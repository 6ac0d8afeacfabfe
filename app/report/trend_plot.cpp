// The trend's axes: where a digit's point stands, the norm's bands and
// nominal lines, the scales and their units, for any layout.
#include "app/judge/dial_norm.h"
#include "app/report/report.h"
#include "app/report/trend_page.h"
#include "app/report/view_colours.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"

namespace {

int32_t scaled(double value, double low, double high, int32_t top, int32_t bottom) {
    double y = bottom - (value - low) * (bottom - top) / (high - low);
    if (y < top) y = top;
    if (y > bottom) y = bottom;
    return int32_t(y + 0.5);
}

// The norm's period limits as frequencies: 1000 / period ms, in centi-Hz.
double centi_hz_of(Fraction period_ms) { return 100000.0 * period_ms.den / period_ms.num; }
double permille_of(Fraction share) { return 1000.0 * share.num / share.den; }

// The band between two limits, the norm's line, the axis and three scale values.
struct Plot {
    int32_t top, bottom;
    double band_low, band_high, norm;   // in the plot's unit
    bool share;                         // a closed share: y by trend_closed_y, labelled as the share shown
    double scale[3];
    int32_t divisor;                    // the unit per shown unit: 100 for Hz, 10 for %
    const char* unit;
    bool banded;                        // the norm gives a band and a value to draw
};

void draw_plot(const TrendLayout& l, const Plot& plot) {
    auto y_of = [&](double value) { return plot.share ? trend_closed_y(l, value) : trend_frequency_y(l, value); };
    const int32_t reach = l.point;   // the band and the line reach past the first and the last point
    if (plot.banded) {
        // A share shown as break runs the other way up: the band's ends swap.
        const int32_t a = y_of(plot.band_high), b = y_of(plot.band_low);
        const int32_t band_top = a < b ? a : b, band_bottom = a < b ? b : a;
        fill_box(l.left - reach, band_top, l.right - l.left + 2 * reach, band_bottom - band_top + 1, BAND_GREEN);
        trend_line(l.left - reach, y_of(plot.norm), l.right + reach, y_of(plot.norm), NORM_GREEN, l.stroke);
    }
    const int32_t axis_x = l.left - l.point - l.stroke;
    trend_line(axis_x, plot.top, axis_x, plot.bottom, SCALE_BLUE, l.stroke);
    for (double value : plot.scale) {
        const int32_t y = y_of(value);
        trend_line(axis_x - 3 * l.stroke - l.point / 2, y, axis_x, y, SCALE_BLUE, l.stroke);
        const int32_t start = temp_top();
        int_to_text((plot.share ? shown_share_permille(int32_t(value)) : int32_t(value)) / plot.divisor);
        draw_text(l.scale_right - text_extent(temp_text(start)), y - l.text_height / 2, temp_text(start), LABEL_BLUE);
        reset_temp(start);
    }
    draw_text(l.x + l.stroke * 4, plot.top, plot.unit, LABEL_BLUE);
}

}  // namespace

int32_t trend_x(const TrendLayout& layout, int32_t index, int32_t count) {
    const int32_t span = count > 1 ? count - 1 : 1;
    return layout.left + int32_t(int64_t(index) * (layout.right - layout.left) / span);
}

int32_t trend_frequency_y(const TrendLayout& layout, double centi_hz) {
    return scaled(centi_hz, TREND_FREQUENCY_LOW, TREND_FREQUENCY_HIGH, layout.frequency_top, layout.frequency_bottom);
}

// In English the plot shows the break share, 1000 - closed, on the same
// range turned over: 40 % break at the bottom, 80 % at the top.
int32_t trend_closed_y(const TrendLayout& layout, double permille) {
    if (break_share_shown())
        return scaled(1000.0 - permille, 1000 - TREND_CLOSED_HIGH, 1000 - TREND_CLOSED_LOW, layout.closed_top, layout.closed_bottom);
    return scaled(permille, TREND_CLOSED_LOW, TREND_CLOSED_HIGH, layout.closed_top, layout.closed_bottom);
}

// Lines of the trend run across or down: one pixel wide on screen, a box of
// the stroke's width on paper, where a pixel is a twenty-fourth of a millimetre.
void trend_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t stroke) {
    if (stroke <= 1) {
        draw_line(x1, y1, x2, y2, colour);
        return;
    }
    const int32_t half = stroke / 2;
    if (y1 == y2) fill_box(x1 < x2 ? x1 : x2, y1 - half, (x1 < x2 ? x2 - x1 : x1 - x2) + 1, stroke, colour);
    else fill_box(x1 - half, y1 < y2 ? y1 : y2, stroke, (y1 < y2 ? y2 - y1 : y1 - y2) + 1, colour);
}

void draw_trend_scales(const TrendLayout& l) {
    const DialNorm& norm = chosen_norm();
    draw_plot(l, {l.frequency_top, l.frequency_bottom, centi_hz_of(norm.period_high_ms), centi_hz_of(norm.period_low_ms),
                  centi_hz_of(norm.period_nominal_ms), false, {800, 1000, 1200}, 100, Text::tr("Hz"), true});
    draw_plot(l, {l.closed_top, l.closed_bottom, permille_of(norm.closed_low), permille_of(norm.closed_high),
                  permille_of(norm.closed_nominal), true, {300, 400, 500}, 10, Text::tr("% zu"), norm.closed_judged});
}
