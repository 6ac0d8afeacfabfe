// Private to the image library: BMP and icon pictures turned into pixel
// buffers. Every offset, size, palette and row is checked against the real
// length of the data; nothing is read outside it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/graphics/images/image_object.h"

enum DibCompression : uint32_t {
    DIB_RGB = 0,
    DIB_RLE8 = 1,
    DIB_RLE4 = 2,
    DIB_BITFIELDS = 3,
    DIB_ALPHABITFIELDS = 6,
};

// Largest picture a compressed (run-length) BMP may claim; uncompressed ones
// are bounded by their data.
constexpr int64_t DIB_MAX_COMPRESSED_PIXELS = int64_t(1) << 26;

struct DibLayout {
    int32_t width;
    int32_t height;             // rows, always positive
    bool top_down;              // first row in the data is the top line
    int32_t bit_count;          // 1, 2, 4, 8, 16, 24 or 32
    uint32_t compression;
    uint32_t masks[4];          // red, green, blue, alpha of 16- and 32-bit pixels (0: channel absent)
    uint32_t palette[256];      // 0x00RRGGBB; entries past palette_count are black
    int32_t palette_count;
    const uint8_t* bits;        // the pixel data
    size_t bits_size;           // bytes from bits to the end of the data
};

// Bytes per stored row of a DIB: bits padded to a multiple of 32.
inline uint64_t dib_row_bytes(int32_t width, int32_t bit_count) {
    return ((uint64_t(width) * uint64_t(bit_count) + 31) / 32) * 4;
}

bool read_bmp_layout(const uint8_t* data, size_t size, DibLayout* layout);   // a BMP file: header, masks, palette, rows
bool read_icon_layout(const uint8_t* dib, size_t size, DibLayout* layout, const uint8_t** mask);  // an icon's image: 40-byte header, palette, colour rows, mask rows (null if absent)
bool decode_dib_rows(const DibLayout& layout, PixelBuffer* target);   // uncompressed rows into a 24- or 32-bit buffer of the same size
void decode_dib_rle(const DibLayout& layout, PixelBuffer* target);    // RLE8/RLE4 into a 24-bit buffer; stops at the data's end
ImageObject* decode_bmp(const uint8_t* data, size_t size, int32_t* source_depth);   // null if malformed
ImageObject* decode_icon(const uint8_t* data, size_t size);   // null if malformed
