// Private to the BMP writer: the ColourQuantiser, which gives pictures of
// 1, 4 and 8 bits their palette. 1 bit: black and white by luma. 4 and 8
// bits: a palette learned with NeuQuant over blue, green, red and alpha
// (gamma 1.8), for every picture whatever its number of colours. Entries
// are sorted by green, and a table indexed by green narrows the
// nearest-colour search.
#pragma once
#include <cstdint>

struct ColourQuantiser {
    int32_t colours;             // palette entries: 2, 16 or 256
    uint8_t palette[256][4];     // blue, green, red, alpha; ascending green
    int32_t green_start[256];    // where the search for a green value begins
};

// Working pixels: blue, green, red, alpha; count of them.
void build_palette(ColourQuantiser* quantiser, int32_t depth, const uint8_t* pixels, int32_t count);  // depth 1, 4 or 8
bool learn_palette(ColourQuantiser* quantiser, const uint8_t* pixels, int32_t count);  // NeuQuant; false if out of memory
void index_palette(ColourQuantiser* quantiser);  // sorts by green and builds green_start
int32_t nearest_colour(const ColourQuantiser* quantiser, const uint8_t* pixel);  // palette index
// Palette indexes for width x height working pixels, row by row; with
// diffusion the pixels are changed as the errors spread.
void map_pixels(const ColourQuantiser* quantiser, uint8_t* pixels, int32_t width, int32_t height, bool diffuse,
                uint8_t* indexes);
