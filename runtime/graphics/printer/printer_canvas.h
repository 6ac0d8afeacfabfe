// Inside the graphics library: the printer output of drawing sessions. The
// session block is the common DrawingSession followed by this output's part
// (plain data). The slots draw with the QPainter of the platform printer's
// open page, fetched at every call: a session whose page has gone draws
// nothing.
//
// Pixel (x, y) of the page is the unit square from (x, y) to (x + 1, y + 1)
// of the painter; boxes, lines and points are filled as whole squares, so
// they land on exact device pixels whatever the printer's engine.
#pragma once
#include <cstdint>

#include "platform/text_service.h"
#include "runtime/graphics/drawing.h"
#include "runtime/graphics/printer.h"

class QColor;
class QPainter;

struct PrinterCanvas {
    DrawingSession common;       // first: a DrawingSession* is a PrinterCanvas*
    int32_t output_kind;         // OUTPUT_PRINTER
    int32_t mode;                // MODE_ bits
    int32_t brush_colour;        // the session's solid brush (no brush in MODE_OUTLINED)
    int32_t pen_colour;          // one-pixel pen of outlines, lines and points
    int32_t text_colour;
    int32_t text_back_colour;    // behind text unless MODE_TRANSPARENT
    platform::TextFont* font;    // the selected font
    int32_t overhang;            // its italic overhang
    bool started;                // the painter's state was saved at start
};

inline PrinterCanvas* printer_canvas_of(DrawingSession* session) { return reinterpret_cast<PrinterCanvas*>(session); }

QPainter* page_painter();                                     // the open page's painter, or null
QColor colour_of(int32_t colour);                             // 0x00BBGGRR to an opaque QColor (the top byte ignored)
void use_raster_op(QPainter* painter, const PrinterCanvas* canvas);  // XOR in MODE_XOR where the page can, else copy
void use_tools(QPainter* painter, const PrinterCanvas* canvas);      // the session's pen and brush (none in MODE_OUTLINED)
// Fills the device pixels x..x+width-1, y..y+height-1 (clipped to the page) in the colour.
void fill_pixels(QPainter* painter, int64_t x, int64_t y, int64_t width, int64_t height, int32_t colour);

void fill_printer_session_slots(DrawingOps& ops);  // slots 0, 8, 16, 22, 23
void fill_printer_shape_slots(DrawingOps& ops);    // slots 1, 2, 3, 14, 15, 18, 19, 20, 21
void fill_printer_text_slots(DrawingOps& ops);     // slots 4, 12, 24, 25
void fill_printer_picture_slots(DrawingOps& ops);  // slots 9, 10
