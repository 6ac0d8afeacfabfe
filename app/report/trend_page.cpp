#include "app/report/trend_page.h"

#include "app/judge/dial_norm.h"
#include "app/report/report.h"
#include "app/report/report_cells.h"
#include "app/shell/app_state.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"
#include "app/shell/language.h"

// In the strip's and the report's look: their background, scale blue and
// font; the norm's band shaded green with the norm as a line.
namespace {
constexpr int32_t BACKGROUND = rgb(177, 255, 255);
constexpr int32_t SCALE_BLUE = rgb(148, 162, 251);
constexpr int32_t INK = rgb(0, 0, 0);
constexpr int32_t BAND = rgb(200, 240, 200);
constexpr int32_t NORM_GREEN = rgb(0, 140, 0);
constexpr int32_t FAULT_RED = rgb(255, 0, 0);
constexpr int32_t MEAN_ORANGE = rgb(230, 120, 0);
constexpr int32_t MARK_BLUE = rgb(0, 0, 170);

int32_t scaled(double value, double low, double high, int32_t top, int32_t bottom) {
    double y = bottom - (value - low) * (bottom - top) / (high - low);
    if (y < top) y = top;
    if (y > bottom) y = bottom;
    return int32_t(y + 0.5);
}

// The band between two limits, the norm's line, the frame and three scale values.
struct Plot {
    int32_t top, bottom;
    double band_low, band_high, norm;   // in the plot's unit
    int32_t (*y)(double);
    double scale[3];
    int32_t divisor;                    // the unit per shown unit: 100 for Hz, 10 for %
    const char* unit;
    bool share;                         // a closed share, labelled as the share shown (break in English)
    bool banded;                        // the norm gives a band and a value to draw
};

void draw_plot(const Plot& plot) {
    if (plot.banded) {
        // A share shown as break runs the other way up: the band's ends swap.
        const int32_t a = plot.y(plot.band_high), b = plot.y(plot.band_low);
        const int32_t band_top = a < b ? a : b, band_bottom = a < b ? b : a;
        fill_box(TREND_LEFT - 4, band_top, TREND_RIGHT - TREND_LEFT + 8, band_bottom - band_top + 1, BAND);
        draw_line(TREND_LEFT - 4, plot.y(plot.norm), TREND_RIGHT + 4, plot.y(plot.norm), NORM_GREEN);
    }
    draw_line(TREND_LEFT - 6, plot.top, TREND_LEFT - 6, plot.bottom, SCALE_BLUE);
    for (double value : plot.scale) {
        const int32_t y = plot.y(value);
        draw_line(TREND_LEFT - 9, y, TREND_LEFT - 6, y, SCALE_BLUE);
        const int32_t start = temp_top();
        int_to_text((plot.share ? shown_share_permille(int32_t(value)) : int32_t(value)) / plot.divisor);
        draw_temp(44, y - 7, start, SCALE_BLUE);
    }
    draw_text(4, plot.top, plot.unit, SCALE_BLUE);
}

// Filled, or hollow for a digit the report does not judge.
void draw_point(int32_t x, int32_t y, bool hollow, int32_t colour) {
    const int32_t l = x - TREND_POINT / 2, t = y - TREND_POINT / 2, r = l + TREND_POINT - 1, b = t + TREND_POINT - 1;
    if (!hollow) {
        fill_box(l, t, TREND_POINT, TREND_POINT, colour);
        return;
    }
    draw_line(l, t, r, t, colour);
    draw_line(l, b, r, b, colour);
    draw_line(l, t, l, b, colour);
    draw_line(r, t, r, b, colour);
}

void draw_points() {
    const int32_t n = app.session_count;
    for (int32_t i = 0; i < n; ++i) {
        const SessionDigit& d = session_digit(i);
        if (d.frequency_centi_hz == NOT_MEASURED) continue;
        const int32_t x = trend_x(i, n);
        const bool hollow = !in_means(d);
        draw_point(x, trend_frequency_y(d.frequency_centi_hz), hollow,
                   !hollow && (d.faults & (FAULT_TOO_SLOW | FAULT_TOO_FAST)) ? FAULT_RED : INK);
        draw_point(x, trend_closed_y(d.closed_permille), hollow,
                   !hollow && (d.faults & (FAULT_CLOSED_SHORT | FAULT_CLOSED_LONG)) ? FAULT_RED : INK);
    }
}

// A mark between the last digit of a stretch and the first of the next,
// named after what began it.
void draw_marks() {
    const int32_t n = app.session_count;
    for (int32_t i = 1; i < n; ++i) {
        const SessionDigit& d = app.session[i];
        if (d.stretch == app.session[i - 1].stretch) continue;
        const int32_t x = (trend_x(i - 1, n) + trend_x(i, n)) / 2;
        draw_line(x, TREND_FREQUENCY_TOP - 2, x, TREND_CLOSED_BOTTOM, MARK_BLUE);
        draw_text(x + 2, TREND_FREQUENCY_TOP - 2, d.mark == MARK_ADJUSTED ? Text::tr("Justiert") : Text::tr("Prüfung"), MARK_BLUE);
    }
}

// Each stretch's mean as a line over its digits.
void draw_means() {
    const int32_t n = app.session_count;
    for (int32_t s = 0, first = 0; s < session_stretches(); ++s) {
        const StretchSummary summary = stretch_summary(s);
        const int32_t last = first + summary.digits - 1;
        if (summary.judged > 0) {
            const int32_t x0 = trend_x(first, n) - 3, x1 = trend_x(last, n) + 3;
            const int32_t fy = trend_frequency_y(summary.frequency_mean * 100.0), cy = trend_closed_y(summary.closed_mean * 10.0);
            draw_line(x0, fy, x1, fy, MEAN_ORANGE);
            draw_line(x0, cy, x1, cy, MEAN_ORANGE);
        }
        first = last + 1;
    }
}

// The stretches' means and spreads flow over two lines, each text measured
// once; what does not fit is left to the printout and the CSV.
void draw_stretch_summaries() {
    constexpr int32_t LEFT = 8, RIGHT = TREND_WIDTH - 8, GAP = 16, LINES = 2, PITCH = 14;
    int32_t x = LEFT, line = 0;
    for (int32_t i = 0; i < session_stretches() && line < LINES; ++i) {
        const int32_t start = stretch_text(stretch_summary(i));
        const int32_t width = text_extent(temp_text(start));
        if (x > LEFT && x + width > RIGHT) {
            x = LEFT;
            line += 1;
        }
        if (line < LINES) x = draw_text(x, TREND_SUMMARY_Y + line * PITCH, temp_text(start), INK) + GAP;
        reset_temp(start);
    }
}

int32_t title_text_of_session() {
    const int32_t start = append_temp(Text::tr("Verlauf der Sitzung: "));
    int_to_text(app.session_count);
    append_temp(app.session_count == 1 ? Text::tr(" Ziffer") : Text::tr(" Ziffern"));
    append_temp(", ");
    int_to_text(session_stretches());
    append_temp(session_stretches() == 1 ? Text::tr(" Abschnitt") : Text::tr(" Abschnitte"));
    if (app.session_dropped > 0) {
        append_temp(", ");
        int_to_text(app.session_dropped);
        append_temp(Text::tr(" weitere nicht aufgenommen (Sitzung voll)"));
    }
    return start;
}

}  // namespace

int32_t trend_x(int32_t index, int32_t count) {
    const int32_t width = TREND_RIGHT - TREND_LEFT;
    const int32_t span = count - 1 > width / TREND_SPACING ? count - 1 : width / TREND_SPACING;
    return TREND_LEFT + int32_t(int64_t(index) * width / span);
}

int32_t trend_frequency_y(double centi_hz) {
    return scaled(centi_hz, TREND_FREQUENCY_LOW, TREND_FREQUENCY_HIGH, TREND_FREQUENCY_TOP, TREND_FREQUENCY_BOTTOM);
}

// In English the plot shows the break share, 1000 - closed, on the same
// range turned over: 40 % break at the bottom, 80 % at the top.
int32_t trend_closed_y(double permille) {
    if (break_share_shown())
        return scaled(1000.0 - permille, 1000 - TREND_CLOSED_HIGH, 1000 - TREND_CLOSED_LOW, TREND_CLOSED_TOP, TREND_CLOSED_BOTTOM);
    return scaled(permille, TREND_CLOSED_LOW, TREND_CLOSED_HIGH, TREND_CLOSED_TOP, TREND_CLOSED_BOTTOM);
}

// The norm's period limits as frequencies: 1000 / period ms, in centi-Hz.
static double centi_hz_of(Fraction period_ms) { return 100000.0 * period_ms.den / period_ms.num; }
static double permille_of(Fraction share) { return 1000.0 * share.num / share.den; }

// What stays from one digit to the next: the background, the frame, the
// norm's bands and lines, the scales and the legend. Drawn once into its
// own image and copied under each new trend, so a digit costs only what
// changed.
static void draw_trend_base() {
    const DialNorm& norm = chosen_norm();
    set_drawing_mode(MODE_TRANSPARENT);
    set_drawing_font(font_handle(FONT_REPORT));
    fill_box(0, 0, TREND_WIDTH, TREND_HEIGHT, BACKGROUND);
    draw_line(0, 0, TREND_WIDTH - 1, 0, SCALE_BLUE);
    draw_line(0, TREND_HEIGHT - 1, TREND_WIDTH - 1, TREND_HEIGHT - 1, SCALE_BLUE);
    draw_line(0, 0, 0, TREND_HEIGHT - 1, SCALE_BLUE);
    draw_line(TREND_WIDTH - 1, 0, TREND_WIDTH - 1, TREND_HEIGHT - 1, SCALE_BLUE);
    draw_text(draw_text(420, 3, Text::tr("grün: Toleranz, Linie: Sollwert nach Norm "), SCALE_BLUE), 3, norm.name, SCALE_BLUE);
    draw_plot({TREND_FREQUENCY_TOP, TREND_FREQUENCY_BOTTOM, centi_hz_of(norm.period_high_ms), centi_hz_of(norm.period_low_ms),
               centi_hz_of(norm.period_nominal_ms), trend_frequency_y, {800, 1000, 1200}, 100, Text::tr("Hz"), false, true});
    draw_plot({TREND_CLOSED_TOP, TREND_CLOSED_BOTTOM, permille_of(norm.closed_low), permille_of(norm.closed_high),
               permille_of(norm.closed_nominal), trend_closed_y, {300, 400, 500}, 10, Text::tr("% zu"), true, norm.closed_judged});
}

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
    draw_temp(8, 3, title_text_of_session(), INK);
    if (app.session_count == 0)
        draw_text(TREND_LEFT + 10, TREND_FREQUENCY_TOP + 20,
                  Text::tr("Noch keine Ziffer in dieser Sitzung: Prüfung einschalten und wählen; \"Justiert\" trennt vor und nach dem Justieren."),
                  SCALE_BLUE);
    draw_marks();
    draw_means();
    draw_points();
    draw_stretch_summaries();
}
