// Private to the BMP writer: the file's geometry and headers.
#pragma once
#include <cstdint>

constexpr uint32_t BMP_FILE_HEADER_SIZE = 14;
constexpr uint32_t BMP_INFO_HEADER_SIZE = 40;

struct BmpGeometry {
    int32_t width;
    int32_t height;
    int32_t depth;          // 1, 4, 8, 24 or 32
    uint32_t row_bytes;     // a multiple of 4
    uint32_t pixel_offset;  // 54, plus 4 bytes per colour table entry
    uint32_t image_size;    // height x row bytes
    uint32_t file_size;
};

bool bmp_geometry(int32_t width, int32_t height, int32_t depth, BmpGeometry* geometry);  // false for other depths or sizes past 4 GB
void bmp_file_header(const BmpGeometry& geometry, uint8_t* out);  // 14 bytes
void bmp_info_header(const BmpGeometry& geometry, uint8_t* out);  // 40 bytes
