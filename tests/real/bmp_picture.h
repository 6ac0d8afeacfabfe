// A 24-bit BMP picture as the program saves it, read for the checks of the
// saved strips: pixels by x, y from the top left.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

struct BmpPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    uint32_t pixels_at = 0;
    bool bottom_up = true;

    // The pixel as red, green and blue in the low, middle and high byte.
    uint32_t at(int x, int y) const {
        const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
        const size_t row = bottom_up ? size_t(height - 1 - y) : size_t(y);
        const size_t at = pixels_at + row * stride + size_t(x) * 3;
        return uint32_t(bytes[at + 2]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at]) << 16;
    }
    bool black(int x, int y) const { return at(x, y) == 0; }
};

inline uint32_t little_endian(const std::vector<uint8_t>& b, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | b[at + size_t(i)];
    return value;
}

// False unless the file is an uncompressed 24-bit BMP whose rows it holds whole.
inline bool read_bmp_picture(const char* path, BmpPicture* picture) {
    std::ifstream in(path, std::ios::binary);
    picture->bytes.assign(std::istreambuf_iterator<char>(in), {});
    const std::vector<uint8_t>& b = picture->bytes;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || little_endian(b, 28, 2) != 24 || little_endian(b, 30, 4) != 0) return false;
    picture->pixels_at = little_endian(b, 10, 4);
    picture->width = int32_t(little_endian(b, 18, 4));
    const int32_t height = int32_t(little_endian(b, 22, 4));
    picture->bottom_up = height > 0;
    picture->height = height > 0 ? height : -height;
    const size_t stride = (size_t(picture->width) * 3 + 3) / 4 * 4;
    return picture->width > 0 && picture->pixels_at + stride * size_t(picture->height) <= b.size();
}
