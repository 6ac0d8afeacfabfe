// The printer session's own state: start and stop, colours, background and
// mode; and the helpers every printer slot shares.
#include "platform/printer.h"
#include "runtime/graphics/printer/printer_canvas.h"

// Qt after the runtime's headers: its keyword macros would rename their fields.
#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>

namespace {

// A fresh page's state: black brush and pen, black text on white (the page's
// own defaults), opaque text background, the system font.
intptr_t start(DrawingSession* session) {
    QPainter* painter = page_painter();
    if (!painter) return 0;
    PrinterCanvas* canvas = printer_canvas_of(session);
    painter->save();  // what was selected before the session, restored at stop
    canvas->started = true;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setRenderHint(QPainter::LosslessImageRendering, true);
    canvas->mode = 0;
    canvas->brush_colour = 0;
    canvas->pen_colour = 0;
    canvas->text_colour = 0;
    canvas->text_back_colour = 0x00FFFFFF;
    use_tools(painter, canvas);
    session->ops.set_font(session, FONT_SYSTEM);
    return reinterpret_cast<intptr_t>(painter);
}

void stop(DrawingSession* session) {
    PrinterCanvas* canvas = printer_canvas_of(session);
    QPainter* painter = page_painter();
    if (canvas->started && painter) painter->restore();
    canvas->started = false;
}

// In MODE_OUTLINED the brush keeps its colour; set_mode applies it again
// when the mode is left.
void apply_colour(DrawingSession* session, int32_t colour) {
    PrinterCanvas* canvas = printer_canvas_of(session);
    if (!(canvas->mode & MODE_OUTLINED)) canvas->brush_colour = colour;
    canvas->pen_colour = colour;
    canvas->text_colour = colour;
    if (QPainter* painter = page_painter()) use_tools(painter, canvas);
}

void apply_back_colour(DrawingSession* session, int32_t colour) {
    printer_canvas_of(session)->text_back_colour = colour;
}

// Before any colour was applied (cache -1) the start's black tools stay.
void set_mode(DrawingSession* session, int32_t mode) {
    PrinterCanvas* canvas = printer_canvas_of(session);
    canvas->mode = mode;
    if (session->colour_applied != -1)
        apply_colour(session, session->colour_applied);
    else if (QPainter* painter = page_painter())
        use_tools(painter, canvas);
}

}  // namespace

QPainter* page_painter() { return static_cast<QPainter*>(platform::printer().page_painter()); }

QColor colour_of(int32_t colour) {
    auto value = uint32_t(colour);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void use_raster_op(QPainter* painter, const PrinterCanvas* canvas) {
    bool can_xor = painter->paintEngine() && painter->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    bool use_xor = (canvas->mode & MODE_XOR) && can_xor;
    painter->setCompositionMode(use_xor ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
}

// The pen is one device pixel wide whatever the transform (a cosmetic pen).
void use_tools(QPainter* painter, const PrinterCanvas* canvas) {
    QPen pen(colour_of(canvas->pen_colour), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    if (canvas->mode & MODE_OUTLINED)
        painter->setBrush(Qt::NoBrush);
    else
        painter->setBrush(colour_of(canvas->brush_colour));
}

void fill_pixels(QPainter* painter, int64_t x, int64_t y, int64_t width, int64_t height, int32_t colour) {
    const QPaintDevice* page = painter->device();
    int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    int64_t right = std::min<int64_t>(x + width, page->width()), bottom = std::min<int64_t>(y + height, page->height());
    if (left >= right || top >= bottom) return;
    painter->fillRect(QRect(int(left), int(top), int(right - left), int(bottom - top)), colour_of(colour));
}

void fill_printer_session_slots(DrawingOps& ops) {
    ops.start = start;
    ops.stop = stop;
    ops.apply_colour = apply_colour;
    ops.apply_back_colour = apply_back_colour;
    ops.set_mode = set_mode;
}
