// Platform text service: fonts made from a face name, a pixel height and a
// style; measuring a text; rendering it white on black, antialiased, into a
// 24-bit pixel buffer. The runtime's fonts and drawing sessions use it for
// every text they put on an image. Texts are UTF-8 byte strings.
//
// The program uses the Qt service (platform/qt); tests may install another.
#pragma once
#include <cstdint>

namespace platform {

struct TextFont;  // a platform font; the runtime holds it only by pointer

// Style bits of a font request.
constexpr uint32_t TEXT_STYLE_ITALIC = 0x01;
constexpr uint32_t TEXT_STYLE_UNDERLINE = 0x02;
constexpr uint32_t TEXT_STYLE_STRIKEOUT = 0x04;
constexpr uint32_t TEXT_STYLE_PROOF_QUALITY = 0x08;  // the best glyph quality the platform offers

constexpr int32_t TEXT_WEIGHT_NORMAL = 400;
constexpr int32_t TEXT_WEIGHT_BOLD = 700;

struct FontRequest {
    const char* face;       // family name as the user knows it ("Arial"); resolved by the platform's font matching
    int32_t height;         // pixels: negative = character (em) height, positive = cell height, 0 = default size
    int32_t weight;         // TEXT_WEIGHT_NORMAL, TEXT_WEIGHT_BOLD or any value between 100 and 900
    uint32_t style;         // TEXT_STYLE_ bits
};

struct TextExtent {
    int32_t width;   // advance width of the text in pixels
    int32_t height;  // cell height of the font (ascent + descent) in pixels
};

// A 24-bit pixel buffer with rows top-down; each pixel is three bytes, and
// text is rendered white on black, so each byte is a glyph coverage 0..255.
struct TextTarget {
    uint8_t* pixels;
    int32_t width;
    int32_t height;
    int32_t stride;  // bytes per row
};

class TextService {
public:
    virtual ~TextService() = default;
    virtual TextFont* create_font(const FontRequest& request) = 0;  // new font, or null
    virtual void destroy_font(TextFont* font) = 0;                  // null is ignored
    virtual TextFont* system_font() = 0;                            // the drawing default font; owned by the service
    virtual bool font_is_italic(const TextFont* font) = 0;          // true for italic and oblique fonts
    virtual TextExtent measure_text(const TextFont* font, const char* text) = 0;  // {0, cell height} for empty text
    // Paints the text's cell (measured width x cell height, top-left at x, y)
    // black and the glyphs white over it, rotated by angle degrees
    // counter-clockwise about (x, y), clipped to the target. False on failure.
    virtual bool render_text(const TextFont* font, const char* text, int32_t x, int32_t y, int32_t angle,
                             const TextTarget& target) = 0;
};

void install_text_service(TextService* service);  // not owned; null restores the Qt service
TextService& text_service();                      // the installed service

// The two default fonts of the program, as faces and pixel sizes.
struct FontChoice {
    const char* face;
    int32_t pixel_size;  // character (em) height
    int32_t weight;
};
FontChoice drawing_default_font();  // the font of texts drawn without a selected font (bold, 16-pixel cell)
FontChoice control_default_font();  // the font of every control's caption (about 11 pixels)

}  // namespace platform
