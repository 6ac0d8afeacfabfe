#include "assets/draw/picture_files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "runtime/graphics/bmp_writer.h"
#include "runtime/graphics/images.h"

namespace {

void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

uint32_t colour_at(const PixelBuffer& pixels, int32_t x, int32_t memory_row) {
    const uint8_t* p = pixels.pixels + size_t(memory_row) * pixels.row_stride + size_t(x) * 3;
    return uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16;  // 0x00BBGGRR
}

// Palette of the opaque colours, black first (the colour under transparent
// pixels), the others in the order they first appear.
bool build_palette(const PixelBuffer& pixels, std::vector<uint32_t>& palette) {
    palette.assign(1, 0);
    for (int32_t row = 0; row < pixels.height; ++row)
        for (int32_t x = 0; x < pixels.width; ++x) {
            uint32_t colour = colour_at(pixels, x, row);
            if (colour != ICON_TRANSPARENT_KEY && std::find(palette.begin(), palette.end(), colour) == palette.end())
                palette.push_back(colour);
        }
    if (palette.size() > 16) return false;
    palette.resize(16, 0);
    return true;
}

void put_headers(std::vector<uint8_t>& out, int32_t size, IconEntryKind entry_kind, uint32_t image_bytes) {
    bool given = entry_kind == ICON_ENTRY_DEPTH_GIVEN;
    put16(out, 0);                    // reserved
    put16(out, 1);                    // type: icon
    put16(out, 1);                    // image count
    out.push_back(uint8_t(size));     // width
    out.push_back(uint8_t(size));     // height
    out.push_back(16);                // colour count
    out.push_back(0);                 // reserved
    put16(out, given ? 1 : 0);        // planes
    put16(out, given ? 4 : 0);        // bit count
    put32(out, image_bytes);          // bytes of the image
    put32(out, 22);                   // offset of the image
    put32(out, 40);                   // bitmap header size
    put32(out, uint32_t(size));       // width
    put32(out, uint32_t(2 * size));   // height: colour rows and mask rows
    put16(out, 1);                    // planes
    put16(out, 4);                    // bits per pixel
    put32(out, 0);                    // compression: none
    put32(out, image_bytes - 40 - 64);  // size of colour rows and mask
    put32(out, 0);                    // horizontal resolution
    put32(out, 0);                    // vertical resolution
    put32(out, 0);                    // colours used: all 16
    put32(out, 0);                    // important colours: all
}

}  // namespace

std::vector<uint8_t> encode_icon(int32_t image_number, IconEntryKind entry_kind) {
    const PixelBuffer* pixels = image_pixels(image_handle(image_number));
    std::vector<uint32_t> palette;
    if (!pixels || pixels->depth != 24 || pixels->width != pixels->height || !build_palette(*pixels, palette)) return {};
    int32_t size = pixels->width;
    int32_t colour_row = (size * 4 + 31) / 32 * 4, mask_row = (size + 31) / 32 * 4;
    uint32_t image_bytes = 40 + 64 + uint32_t(size * (colour_row + mask_row));
    std::vector<uint8_t> out;
    put_headers(out, size, entry_kind, image_bytes);
    for (uint32_t colour : palette) put32(out, (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF));
    // Colour rows then mask rows, both bottom-up like the pixel buffer.
    for (int32_t row = 0; row < size; ++row) {
        std::vector<uint8_t> line(size_t(colour_row), 0);
        for (int32_t x = 0; x < size; ++x) {
            uint32_t colour = colour_at(*pixels, x, row);
            size_t index = colour == ICON_TRANSPARENT_KEY ? 0 : size_t(std::find(palette.begin(), palette.end(), colour) - palette.begin());
            line[size_t(x / 2)] |= uint8_t(x % 2 ? index : index << 4);
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    for (int32_t row = 0; row < size; ++row) {
        std::vector<uint8_t> line(size_t(mask_row), 0);
        for (int32_t x = 0; x < size; ++x)
            if (colour_at(*pixels, x, row) == ICON_TRANSPARENT_KEY) line[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    return bool(file);
}

bool write_picture_bmp(int32_t image_number, const std::string& path) {
    if (!save_image_bmp(image_number, path.c_str())) return false;
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 54) return false;
    for (size_t offset : {size_t(38), size_t(42)}) {  // horizontal and vertical resolution
        std::vector<uint8_t> field;
        put32(field, 2834);
        std::copy(field.begin(), field.end(), bytes.begin() + std::ptrdiff_t(offset));
    }
    return write_file(path, bytes);
}
