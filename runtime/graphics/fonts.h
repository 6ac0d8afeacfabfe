// Fonts: numbered font objects made from a face name, a size in points and
// style flags. The drawing operations take a font's handle (font_handle);
// text is measured and rendered by the platform's text service.
//
// Sizes are converted at the display's 96 pixels per inch: "Arial" at 60
// points is a font whose characters are 80 pixels high.
#pragma once
#include <cstdint>

using FontHandle = intptr_t;          // a platform font as drawing takes it; 0 = none
constexpr FontHandle FONT_SYSTEM = -1;  // the drawing default font

// Style flags of load_font; other bits are ignored.
constexpr int32_t FONT_UNDERLINE = 0x04;
constexpr int32_t FONT_STRIKEOUT = 0x08;
constexpr int32_t FONT_HIGH_QUALITY = 0x10;
constexpr int32_t FONT_BOLD = 0x100;
constexpr int32_t FONT_ITALIC = 0x200;

constexpr int32_t FONT_DISPLAY_DPI = 96;  // vertical pixels per inch of the display

FontHandle load_font(int32_t number, const char* face, int32_t size_points, int32_t style = 0);  // handle (record address for -1), or 0
FontHandle font_handle(int32_t number);    // handle of a live font, or 0
void free_font(int32_t number);            // -1 frees every font; unknown numbers are ignored
int32_t italic_overhang(FontHandle font);  // pixels an italic "H" reaches past its advance; 0 when upright
int32_t font_request_height(int32_t size_points);  // the platform request height: -(size x 96 / 72), rounded

void start_fonts();  // runtime start: creates the font registry
void stop_fonts();   // runtime stop: frees every font
