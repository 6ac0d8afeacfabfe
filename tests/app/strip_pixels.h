// A copy of an image's pixels taken during a run, read as 0x00BBGGRR
// colours with the origin at the top left.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct StripPixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> colours;   // top-down rows

    static StripPixels of_image(int32_t image);   // empty when the image does not exist
    int32_t at(int32_t x, int32_t y) const { return colours[size_t(y) * size_t(width) + size_t(x)]; }
    bool empty() const { return colours.empty(); }
};
