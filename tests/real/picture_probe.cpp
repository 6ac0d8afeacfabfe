// Counts the pixels of one colour in a box of a saved picture, for the
// checks of what a strip shows besides its traces (a note in red, say).
// Usage: picture_probe PICTURE RRGGBB X Y WIDTH HEIGHT; prints the count.
#include <cstdio>
#include <cstdlib>

#include "tests/real/bmp_picture.h"

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: picture_probe PICTURE RRGGBB X Y WIDTH HEIGHT\n");
        return 2;
    }
    BmpPicture picture;
    if (!read_bmp_picture(argv[1], &picture)) {
        std::fprintf(stderr, "%s is not a 24-bit BMP picture\n", argv[1]);
        return 2;
    }
    const unsigned long rgb = std::strtoul(argv[2], nullptr, 16);
    const uint32_t wanted = uint32_t(rgb >> 16 & 0xFF) | uint32_t(rgb & 0xFF00) | uint32_t(rgb & 0xFF) << 16;
    const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), w = std::atoi(argv[5]), h = std::atoi(argv[6]);
    if (x0 < 0 || y0 < 0 || w < 0 || h < 0 || x0 + w > picture.width || y0 + h > picture.height) {
        std::fprintf(stderr, "the box lies outside the picture of %d x %d\n", picture.width, picture.height);
        return 2;
    }
    long count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) count += picture.at(x, y) == wanted;
    std::printf("%ld\n", count);
    return 0;
}
