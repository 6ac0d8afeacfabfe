// BMP headers, field by field, little-endian.
#include <cstring>

#include "runtime/graphics/bmp/bmp_encode.h"

namespace {
void put16(uint8_t* at, uint32_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}
void put32(uint8_t* at, uint32_t value) {
    put16(at, value);
    put16(at + 2, value >> 16);
}

uint64_t row_bytes_for(int32_t width, int32_t depth) {
    uint64_t bytes = (uint64_t(width) * uint64_t(depth) + 7) / 8;
    return (bytes + 3) & ~uint64_t(3);  // whole 32-bit words, at least one
}
}  // namespace

bool bmp_geometry(int32_t width, int32_t height, int32_t depth, BmpGeometry* g) {
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return false;
    if (width <= 0 || height <= 0) return false;
    const uint64_t row_bytes = row_bytes_for(width, depth);
    const uint64_t offset = BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE + (depth <= 8 ? 4u << depth : 0u);
    const uint64_t image_size = row_bytes * uint64_t(height);
    if (offset + image_size > UINT32_MAX) return false;
    *g = BmpGeometry{width, height, depth, uint32_t(row_bytes), uint32_t(offset), uint32_t(image_size),
                     uint32_t(offset + image_size)};
    return true;
}

void bmp_file_header(const BmpGeometry& g, uint8_t* out) {
    std::memset(out, 0, BMP_FILE_HEADER_SIZE);
    put16(out + 0, 0x4D42);           // type "BM"
    put32(out + 2, g.file_size);      // file size
    put16(out + 6, 0);                // reserved
    put16(out + 8, 0);                // reserved
    put32(out + 10, g.pixel_offset);  // pixel offset
}

void bmp_info_header(const BmpGeometry& g, uint8_t* out) {
    std::memset(out, 0, BMP_INFO_HEADER_SIZE);
    put32(out + 0, BMP_INFO_HEADER_SIZE);  // header size
    put32(out + 4, uint32_t(g.width));     // width
    put32(out + 8, uint32_t(g.height));    // height, positive: rows bottom-up
    put16(out + 12, 1);                    // planes
    put16(out + 14, uint32_t(g.depth));    // bit count
    put32(out + 16, 0);                    // compression: none
    put32(out + 20, g.image_size);         // image size
    put32(out + 24, 0);                    // horizontal resolution
    put32(out + 28, 0);                    // vertical resolution
    put32(out + 32, 0);                    // colours used
    put32(out + 36, 0);                    // important colours
}
