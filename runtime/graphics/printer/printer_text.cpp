// Text on the page: the selected font's QFont drawn by the page's painter,
// the top-left corner of the text's cell at (x, y), and the position after
// it returned, as a current position advanced by the text would be.
#include "runtime/graphics/fonts/fonts_internal.h"
#include "runtime/graphics/printer/printer_canvas.h"

// Qt after the runtime's headers: its keyword macros would rename their fields.
#include "platform/qt/qt_text_service.h"
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>

namespace {

// Fonts from the Qt text service carry their QFont. Another installed
// service's fonts do not: the page then gets the drawing default face.
QFont page_font(const platform::TextFont* font) {
    if (&platform::text_service() == &platform::qt::qt_text_service()) return platform::qt::qfont_of(font);
    platform::FontChoice choice = platform::drawing_default_font();
    QFont fallback(QString::fromUtf8(choice.face));
    fallback.setPixelSize(choice.pixel_size);
    fallback.setWeight(QFont::Weight(choice.weight));
    return fallback;
}

// Metrics on the page's device when a page is open (font sizes are pixels,
// so they agree with the display's), else on the display.
QFontMetrics metrics_of(const QFont& font, QPainter* painter) {
    return painter ? QFontMetrics(font, painter->device()) : QFontMetrics(font);
}

// Handle 0 (a font that failed to load) keeps the current font.
void set_font(DrawingSession* session, FontHandle font) {
    platform::TextFont* text_font = text_font_of(font);
    if (!text_font) return;
    PrinterCanvas* canvas = printer_canvas_of(session);
    canvas->font = text_font;
    canvas->overhang = italic_overhang(font);
    if (QPainter* painter = page_painter()) painter->setFont(page_font(text_font));
}

int32_t text(DrawingSession* session, int32_t x, int32_t y, const char* string) {
    QPainter* painter = page_painter();
    if (!string || !*string || !painter) return x;
    PrinterCanvas* canvas = printer_canvas_of(session);
    QFont font = page_font(canvas->font);
    QFontMetrics metrics = metrics_of(font, painter);
    QString line = QString::fromUtf8(string);
    int32_t advance = metrics.horizontalAdvance(line);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);  // text ignores the raster op
    if (!(canvas->mode & MODE_TRANSPARENT))
        painter->fillRect(QRect(x, y, advance, metrics.ascent() + metrics.descent()), colour_of(canvas->text_back_colour));
    painter->setFont(font);
    painter->setPen(colour_of(canvas->text_colour));
    painter->drawText(QPointF(x, double(y) + metrics.ascent()), line);
    use_tools(painter, canvas);  // the text colour was only lent to the pen
    return x + advance;
}

int32_t text_width(DrawingSession* session, const char* string) {
    if (!string || !*string) return 0;
    PrinterCanvas* canvas = printer_canvas_of(session);
    QFontMetrics metrics = metrics_of(page_font(canvas->font), page_painter());
    return std::max(canvas->overhang, 0) + metrics.horizontalAdvance(QString::fromUtf8(string));
}

int32_t text_height(DrawingSession* session, const char* string) {
    if (!string || !*string) return 0;
    QFontMetrics metrics = metrics_of(page_font(printer_canvas_of(session)->font), page_painter());
    return metrics.ascent() + metrics.descent();
}

}  // namespace

void fill_printer_text_slots(DrawingOps& ops) {
    ops.set_font = set_font;
    ops.text = text;
    ops.text_width = text_width;
    ops.text_height = text_height;
}
