// Inside the graphics library: what the drawing operations and the outputs
// share.
#pragma once
#include "runtime/graphics/drawing.h"

void apply_drawing_colour(DrawingSession* session, int32_t colour);  // the colour rule: slot 16 only for a new colour
void apply_drawing_back_colour(DrawingSession* session);             // the same for the background colour (slot 0)
