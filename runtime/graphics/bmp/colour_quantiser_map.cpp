// Palettes: the fixed black-and-white one or a learned one, and the
// green-ordered search that maps pixels to entries.
#include <cstdlib>
#include <cstring>

#include "runtime/graphics/bmp/colour_quantiser.h"

namespace {
constexpr int32_t LUMA_RED = 2126, LUMA_GREEN = 7152, LUMA_BLUE = 722;  // in 1/10000
constexpr int32_t LUMA_THRESHOLD = 160 * 10000;

int32_t luma_index(const uint8_t* p) {
    return LUMA_RED * p[2] + LUMA_GREEN * p[1] + LUMA_BLUE * p[0] > LUMA_THRESHOLD ? 1 : 0;
}

int32_t distance(const uint8_t* a, const uint8_t* b) {
    int32_t d = 0;
    for (int c = 0; c < 4; ++c) d += std::abs(int32_t(a[c]) - int32_t(b[c]));
    return d;
}

// Looks at palette entry i for the search walking in direction (+1 up the
// greens, -1 down); false once this entry and all beyond it cannot win.
bool try_entry(const ColourQuantiser* q, int32_t i, int32_t direction, const uint8_t* pixel, int32_t* best_distance,
               int32_t* best) {
    const uint8_t* entry = q->palette[i];
    if (direction * (int32_t(entry[1]) - int32_t(pixel[1])) >= *best_distance) return false;
    int32_t d = distance(entry, pixel);
    if (d < *best_distance) *best_distance = d, *best = i;
    return true;
}

void spread(uint8_t* pixel, const int32_t* error, int32_t weight) {
    for (int c = 0; c < 4; ++c) {
        int32_t v = pixel[c] + error[c] * weight / 16;
        pixel[c] = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
    }
}

// Floyd-Steinberg: the error of (x, y) goes 7/16 right, 3/16 down-left,
// 5/16 down and 1/16 down-right.
void diffuse_error(uint8_t* pixels, int32_t width, int32_t height, int32_t x, int32_t y, const int32_t* error) {
    uint8_t* here = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
    if (x + 1 < width) spread(here + 4, error, 7);
    if (y + 1 >= height) return;
    uint8_t* below = here + size_t(width) * 4;
    if (x > 0) spread(below - 4, error, 3);
    spread(below, error, 5);
    if (x + 1 < width) spread(below + 4, error, 1);
}
}  // namespace

void build_palette(ColourQuantiser* q, int32_t depth, const uint8_t* pixels, int32_t count) {
    std::memset(q, 0, sizeof(*q));
    q->colours = 1 << depth;
    if (depth == 1) {  // fixed: black and white
        std::memcpy(q->palette[0], "\0\0\0\xFF", 4);
        std::memcpy(q->palette[1], "\xFF\xFF\xFF\xFF", 4);
    } else if (!learn_palette(q, pixels, count)) {  // learned for every picture, however few its colours
        std::memset(q->palette, 0, sizeof(q->palette));
    }
    index_palette(q);
}

// Entries sorted by ascending green; green_start[g] is about the middle of
// the entries with green g, where the search for g begins.
void index_palette(ColourQuantiser* q) {
    const int32_t n = q->colours;
    for (int32_t i = 1; i < n; ++i)  // insertion sort: stable, at most 256 entries
        for (int32_t j = i; j > 0 && q->palette[j - 1][1] > q->palette[j][1]; --j) {
            uint8_t swap[4];
            std::memcpy(swap, q->palette[j], 4);
            std::memcpy(q->palette[j], q->palette[j - 1], 4);
            std::memcpy(q->palette[j - 1], swap, 4);
        }
    int32_t previous = 0, start = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t green = q->palette[i][1];
        if (green == previous) continue;
        q->green_start[previous] = (start + i) / 2;
        for (int32_t g = previous + 1; g < green; ++g) q->green_start[g] = i;
        previous = green;
        start = i;
    }
    q->green_start[previous] = (start + n - 1) / 2;
    for (int32_t g = previous + 1; g < 256; ++g) q->green_start[g] = n - 1;
}

int32_t nearest_colour(const ColourQuantiser* q, const uint8_t* pixel) {
    if (q->colours == 2) return luma_index(pixel);  // the fixed palette goes by brightness
    int32_t best_distance = INT32_MAX, best = 0;
    int32_t up = q->green_start[pixel[1]], down = up - 1;
    // Walk outwards in green order until green alone is farther than the best match.
    while (up < q->colours || down >= 0) {
        if (up < q->colours && !try_entry(q, up++, +1, pixel, &best_distance, &best)) up = q->colours;
        if (down >= 0 && !try_entry(q, down--, -1, pixel, &best_distance, &best)) down = -1;
    }
    return best;
}

void map_pixels(const ColourQuantiser* q, uint8_t* pixels, int32_t width, int32_t height, bool diffuse,
                uint8_t* indexes) {
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            const uint8_t* pixel = pixels + at * 4;
            const int32_t index = nearest_colour(q, pixel);
            indexes[at] = uint8_t(index);
            if (!diffuse) continue;
            int32_t error[4];
            for (int c = 0; c < 4; ++c) error[c] = int32_t(pixel[c]) - int32_t(q->palette[index][c]);
            diffuse_error(pixels, width, height, x, y, error);
        }
}
