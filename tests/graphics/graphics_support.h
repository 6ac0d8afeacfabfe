// Helpers of the graphics tests: a running runtime, pixel access in screen
// coordinates, and pictures of small buffers as text (one character per
// pixel), so that expected shapes can be written down as they look.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/graphics/images.h"
#include "runtime/graphics/rasteriser.h"
#include "runtime/runtime.h"

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { start_runtime(); }
    void TearDown() override { stop_runtime_no_exit(); }
};

constexpr uint32_t RED = 0x0000FF;  // colour values 0x00BBGGRR
constexpr uint32_t GREEN = 0x00FF00;
constexpr uint32_t BLUE = 0xFF0000;
constexpr uint32_t WHITE = 0xFFFFFF;

inline uint8_t* pixel_at(const PixelBuffer* b, int32_t x, int32_t y) {
    return b->pixels + size_t(b->height - 1 - y) * size_t(b->row_stride) + size_t(x) * size_t(b->depth / 8);
}
// 0x00BBGGRR of a pixel (the alpha byte left out).
inline uint32_t rgb_at(const PixelBuffer* b, int32_t x, int32_t y) {
    const uint8_t* p = pixel_at(b, x, y);
    return uint32_t(p[2]) | (uint32_t(p[1]) << 8) | (uint32_t(p[0]) << 16);
}
inline uint8_t alpha_at(const PixelBuffer* b, int32_t x, int32_t y) { return pixel_at(b, x, y)[3]; }
inline void set_rgb(PixelBuffer* b, int32_t x, int32_t y, uint32_t colour, int alpha = -1) {
    uint8_t* p = pixel_at(b, x, y);
    p[0] = uint8_t(colour >> 16), p[1] = uint8_t(colour >> 8), p[2] = uint8_t(colour);
    if (alpha >= 0) p[3] = uint8_t(alpha);
}
inline void fill_rgb(PixelBuffer* b, uint32_t colour, int alpha = -1) {
    for (int32_t y = 0; y < b->height; ++y)
        for (int32_t x = 0; x < b->width; ++x) set_rgb(b, x, y, colour, alpha);
}

// One character per pixel from the legend; '?' for any other colour.
inline std::vector<std::string> picture(const PixelBuffer* b, const std::map<uint32_t, char>& legend) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < b->height; ++y) {
        std::string row;
        for (int32_t x = 0; x < b->width; ++x) {
            auto it = legend.find(rgb_at(b, x, y));
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}
inline std::vector<std::string> picture(const PixelBuffer* b) { return picture(b, {{0, '.'}, {RED, '#'}, {BLUE, 'b'}, {WHITE, 'w'}, {GREEN, 'g'}}); }

// Paints a picture: '#' red, 'b' blue, 'w' white, 'g' green, anything else black.
inline void paint(PixelBuffer* b, const std::vector<std::string>& rows) {
    for (int32_t y = 0; y < b->height && y < int32_t(rows.size()); ++y)
        for (int32_t x = 0; x < b->width && x < int32_t(rows[y].size()); ++x) {
            char c = rows[y][x];
            set_rgb(b, x, y, c == '#' ? RED : c == 'b' ? BLUE : c == 'w' ? WHITE : c == 'g' ? GREEN : 0);
        }
}

// The asymmetric test picture: a red "F" on blue, 4 x 5; catches flips and channel swaps.
inline const std::vector<std::string>& letter_f() {
    static const std::vector<std::string> rows = {"####", "#bbb", "###b", "#bbb", "#bbb"};
    return rows;
}

// A bitmap that frees itself.
struct Bitmap {
    ImageHandle handle;
    Bitmap(int32_t w, int32_t h, int32_t depth) : handle(create_bitmap(w, h, depth)) {}
    ~Bitmap() { destroy_bitmap(handle); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    PixelBuffer* operator->() const { return image_pixels(handle); }
    PixelBuffer* get() const { return image_pixels(handle); }
};

// A rasteriser attached to a fresh bitmap.
struct Canvas {
    Bitmap bitmap;
    RasterState raster{};
    Canvas(int32_t w, int32_t h, int32_t depth = 24) : bitmap(w, h, depth) { raster_attach(&raster, bitmap.get()); }
    ~Canvas() { raster_release(&raster); }
    PixelBuffer* pixels() const { return bitmap.get(); }
    RasterState* operator->() { return &raster; }
    RasterState* r() { return &raster; }
};
