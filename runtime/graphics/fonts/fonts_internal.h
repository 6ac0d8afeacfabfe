// Inside the graphics library: the platform font behind a font handle.
#pragma once
#include "platform/text_service.h"
#include "runtime/graphics/fonts.h"

platform::TextFont* text_font_of(FontHandle font);  // FONT_SYSTEM: the drawing default font; 0: null
