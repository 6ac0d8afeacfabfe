// Builders of small BMP and icon files for the loader tests, written field
// by field so that each test can break exactly one thing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;
using Rows = std::vector<std::string>;

inline void put16(Bytes& b, size_t at, uint32_t v) {
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8);
}
inline void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v);
    put16(b, at + 2, v >> 16);
}

// Pixel rows of a DIB, bottom line first unless top_down. '#' red, 'b'
// blue, 'w' white, 'g' green, else black; at 8 bits and less the character
// is looked up in `indexes` (its position there is the palette index).
inline Bytes dib_rows(const Rows& picture, int bits, bool top_down = false, const std::string& indexes = ".#bwg") {
    const size_t width = picture[0].size(), stride = ((width * bits + 31) / 32) * 4;
    Bytes out(stride * picture.size(), 0);
    for (size_t i = 0; i < picture.size(); ++i) {
        const std::string& row = picture[top_down ? i : picture.size() - 1 - i];
        uint8_t* r = out.data() + i * stride;
        for (size_t x = 0; x < width; ++x) {
            const char c = row[x];
            const uint32_t colour = c == '#' ? 0x0000FF : c == 'b' ? 0xFF0000 : c == 'w' ? 0xFFFFFF : c == 'g' ? 0x00FF00 : 0;
            if (bits <= 8) {
                const uint32_t index = uint32_t(indexes.find(c));
                const size_t bit = x * bits;
                r[bit / 8] |= uint8_t(index << (8 - bits - bit % 8));
            } else if (bits == 16) {  // 5-5-5
                const uint32_t v = ((colour & 0xFF) >> 3) << 10 | ((colour >> 11) & 0x1F) << 5 | ((colour >> 19) & 0x1F);
                r[2 * x] = uint8_t(v), r[2 * x + 1] = uint8_t(v >> 8);
            } else {
                uint8_t* p = r + x * (bits / 8);
                p[0] = uint8_t(colour >> 16), p[1] = uint8_t(colour >> 8), p[2] = uint8_t(colour);
            }
        }
    }
    return out;
}

// The palette of dib_rows' default index order, colour values 0x00BBGGRR.
inline std::vector<uint32_t> basic_palette() { return {0x000000, 0x0000FF, 0xFF0000, 0xFFFFFF, 0x00FF00}; }

struct BmpLayout {
    int32_t width = 4;
    int32_t height = 5;  // negative: top-down
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t header_size = 40;
    uint16_t planes = 1;
    std::vector<uint32_t> masks;     // written after a 40-byte header, or inside a longer one
    std::vector<uint32_t> palette;   // 0x00BBGGRR entries
    uint32_t colours_used = 0;
    Bytes pixels;
};

inline Bytes bmp_file(const BmpLayout& s) {
    const bool masks_inside = s.header_size >= 52;
    const size_t header_end = 14 + s.header_size + (masks_inside ? 0 : s.masks.size() * 4);
    const size_t offset = header_end + s.palette.size() * 4;
    Bytes b(offset, 0);
    b[0] = 'B', b[1] = 'M';
    put32(b, 2, uint32_t(offset + s.pixels.size()));
    put32(b, 10, uint32_t(offset));
    put32(b, 14, s.header_size);
    put32(b, 18, uint32_t(s.width));
    put32(b, 22, uint32_t(s.height));
    put16(b, 26, s.planes);
    put16(b, 28, s.bits);
    put32(b, 30, s.compression);
    put32(b, 34, uint32_t(s.pixels.size()));
    put32(b, 46, s.colours_used);
    for (size_t i = 0; i < s.masks.size(); ++i) put32(b, (masks_inside ? 54 : 14 + s.header_size) + 4 * i, s.masks[i]);
    for (size_t i = 0; i < s.palette.size(); ++i) {
        const uint32_t c = s.palette[i];
        const size_t at = header_end + 4 * i;
        b[at] = uint8_t(c >> 16), b[at + 1] = uint8_t(c >> 8), b[at + 2] = uint8_t(c), b[at + 3] = 0;
    }
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    return b;
}

// One icon image: 40-byte header (height doubled), palette, colour rows, mask rows.
struct IconImage {
    uint8_t entry_width, entry_height;
    uint16_t entry_bits;
    Rows picture;      // colours as for dib_rows
    Rows mask;         // 'x' transparent
    uint16_t bits = 8;
    std::vector<uint32_t> palette = basic_palette();
};

inline Bytes icon_dib(const IconImage& image) {
    Bytes b(40, 0);
    const size_t width = image.picture[0].size(), height = image.picture.size();
    put32(b, 0, 40);
    put32(b, 4, uint32_t(width));
    put32(b, 8, uint32_t(2 * height));
    put16(b, 12, 1);
    put16(b, 14, image.bits);
    const size_t entries = image.bits <= 8 ? size_t(1) << image.bits : 0;
    for (size_t i = 0; i < entries; ++i) {
        const uint32_t c = i < image.palette.size() ? image.palette[i] : 0;
        b.push_back(uint8_t(c >> 16)), b.push_back(uint8_t(c >> 8)), b.push_back(uint8_t(c)), b.push_back(0);
    }
    const Bytes colour = dib_rows(image.picture, image.bits);
    b.insert(b.end(), colour.begin(), colour.end());
    Rows mask_rows = image.mask;
    for (auto& row : mask_rows)
        for (char& c : row) c = c == 'x' ? '#' : '.';  // '#' is index 1: bit set
    const Bytes mask = dib_rows(mask_rows, 1);
    b.insert(b.end(), mask.begin(), mask.end());
    return b;
}

inline Bytes icon_file(const std::vector<IconImage>& images, uint16_t type = 1, uint16_t reserved = 0) {
    Bytes b(6 + 16 * images.size(), 0);
    put16(b, 0, reserved);
    put16(b, 2, type);
    put16(b, 4, uint16_t(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const Bytes dib = icon_dib(images[i]);
        const size_t entry = 6 + 16 * i;
        b[entry] = images[i].entry_width;
        b[entry + 1] = images[i].entry_height;
        put16(b, entry + 4, 1);
        put16(b, entry + 6, images[i].entry_bits);
        put32(b, entry + 8, uint32_t(dib.size()));
        put32(b, entry + 12, uint32_t(b.size()));
        b.insert(b.end(), dib.begin(), dib.end());
    }
    return b;
}
