// A copy of an image's pixels taken during a run, read as 0x00BBGGRR
// colours with the origin at the top left; and the marks by which a test
// finds a text in such a copy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct StripPixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> colours;   // top-down rows

    static StripPixels of_image(int32_t image);   // empty when the image does not exist
    int32_t at(int32_t x, int32_t y) const { return colours[size_t(y) * size_t(width) + size_t(x)]; }
    bool empty() const { return colours.empty(); }
};

// The pixels that a text covers fully when drawn as the strip draws its
// texts (the drawing default font, no text background) at x, y in colour.
struct TextMark {
    int32_t colour = 0;
    std::vector<std::pair<int32_t, int32_t>> points;   // x, y
};

// Draws the text on a scratch image to find its mark; needs the runtime of a
// run, so call it from an action scheduled during the run.
TextMark text_mark(const std::string& text, int32_t x, int32_t y, int32_t colour);
// Whether the strip shows the text where its mark says: every fully covered
// pixel in the text's colour. A missing or moved text fails.
bool shows_text(const StripPixels& strip, const TextMark& mark);
// Pixels of one colour in a box (x, y, width, height) of the strip.
int32_t count_colour(const StripPixels& strip, int32_t colour, int32_t x, int32_t y, int32_t width, int32_t height);
