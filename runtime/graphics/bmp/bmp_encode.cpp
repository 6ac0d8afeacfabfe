// write_bmp: headers, then the pixel rows by one of three paths.
//  - direct: rows already in the file's layout (same depth, bottom-up, same
//    stride) go out in one write;
//  - converted: 24 or 32 bits written row by row through one row buffer,
//    32-bit pixels composed over white when written at 24 bits;
//  - indexed: 1, 4 or 8 bits through the colour quantiser.
#include <cstring>

#include "runtime/graphics/bmp/bmp_encode.h"
#include "runtime/graphics/bmp/colour_quantiser.h"
#include "runtime/graphics/bmp/output_file.h"
#include "runtime/graphics/bmp/scratch_buffer.h"
#include "runtime/graphics/bmp_writer.h"

namespace {
struct Source {
    const uint8_t* pixels;
    int32_t stride;
    int32_t depth;  // 24 or 32
    bool bottom_up;
};

// The source row holding file row i (file row 0 is the picture's bottom line).
const uint8_t* file_row(const Source& s, const BmpGeometry& g, int32_t i) {
    int32_t row = s.bottom_up ? i : g.height - 1 - i;
    return s.pixels + size_t(row) * size_t(s.stride);
}

// The source row holding picture line y (y = 0 the top line).
const uint8_t* picture_row(const Source& s, const BmpGeometry& g, int32_t y) {
    return file_row(s, g, g.height - 1 - y);
}

uint8_t over_white(int32_t channel, int32_t alpha) { return uint8_t((alpha * (channel - 255) + 65025) / 255); }

void convert_row(const Source& s, const BmpGeometry& g, const uint8_t* in, uint8_t* out) {
    const int32_t in_bytes = s.depth / 8, out_bytes = g.depth / 8;
    for (int32_t x = 0; x < g.width; ++x, in += in_bytes, out += out_bytes) {
        const int32_t alpha = in_bytes == 4 ? in[3] : 255;
        for (int c = 0; c < 3; ++c) out[c] = in_bytes == 4 ? over_white(in[c], alpha) : in[c];
        if (out_bytes == 4) out[3] = 0;
    }
}

bool write_converted(OutputFile& file, const Source& s, const BmpGeometry& g, uint8_t* row) {
    for (int32_t i = 0; i < g.height; ++i) {
        convert_row(s, g, file_row(s, g, i), row);
        if (!file.write(row, g.row_bytes)) return false;
    }
    return true;
}

// Working pixels for the quantiser: blue, green, red, alpha, top line first.
void working_copy(const Source& s, const BmpGeometry& g, uint8_t* out) {
    for (int32_t y = 0; y < g.height; ++y) {
        const uint8_t* in = picture_row(s, g, y);
        for (int32_t x = 0; x < g.width; ++x, out += 4, in += s.depth / 8) {
            std::memcpy(out, in, 3);
            out[3] = s.depth == 32 ? in[3] : 255;
        }
    }
}

// Indexes packed into a file row: the left pixel in the high bits.
void pack_row(const uint8_t* indexes, const BmpGeometry& g, uint8_t* row) {
    std::memset(row, 0, g.row_bytes);
    const int32_t per_byte = 8 / g.depth;
    for (int32_t x = 0; x < g.width; ++x) {
        int32_t shift = 8 - g.depth * (x % per_byte + 1);
        row[x / per_byte] |= uint8_t(indexes[x] << shift);
    }
}

bool write_indexed(OutputFile& file, const BmpGeometry& g, const ColourQuantiser& q, const uint8_t* indexes,
                   uint8_t* row) {
    uint8_t table[256 * 4] = {};
    for (int32_t i = 0; i < q.colours; ++i) std::memcpy(table + 4 * i, q.palette[i], 3);  // reserved byte 0
    if (!file.write(table, size_t(4) << g.depth)) return false;
    for (int32_t i = 0; i < g.height; ++i) {
        pack_row(indexes + size_t(g.height - 1 - i) * size_t(g.width), g, row);
        if (!file.write(row, g.row_bytes)) return false;
    }
    return true;
}

bool write_headers(OutputFile& file, const BmpGeometry& g) {
    uint8_t file_header[BMP_FILE_HEADER_SIZE], info_header[BMP_INFO_HEADER_SIZE];
    bmp_file_header(g, file_header);
    bmp_info_header(g, info_header);
    return file.write(file_header, sizeof(file_header)) && file.write(info_header, sizeof(info_header));
}

int32_t write_rgb(const char* file_name, const Source& s, const BmpGeometry& g) {
    const bool direct = s.depth == g.depth && s.bottom_up && uint32_t(s.stride) == g.row_bytes;
    ScratchBuffer row(direct ? 0 : g.row_bytes);
    if (!row.get()) return 0;
    OutputFile file(file_name);
    if (!file.opened()) return 0;
    if (write_headers(file, g)) {
        if (direct) file.write(s.pixels, g.image_size);
        else write_converted(file, s, g, row.get());
    }
    return file.finish() ? 1 : 0;
}

int32_t write_palette_picture(const char* file_name, const Source& s, const BmpGeometry& g, int32_t option) {
    const size_t count = size_t(g.width) * size_t(g.height);
    ScratchBuffer pixels(count * 4), indexes(count), row(g.row_bytes), quantiser_memory(sizeof(ColourQuantiser));
    auto* quantiser = reinterpret_cast<ColourQuantiser*>(quantiser_memory.get());
    if (!pixels.get() || !indexes.get() || !row.get() || !quantiser) return 0;
    working_copy(s, g, pixels.get());
    build_palette(quantiser, g.depth, pixels.get(), int32_t(count));
    map_pixels(quantiser, pixels.get(), g.width, g.height, option & QUANTISE_DIFFUSE, indexes.get());
    OutputFile file(file_name);
    if (file.opened() && write_headers(file, g)) write_indexed(file, g, *quantiser, indexes.get(), row.get());
    return file.finish() ? 1 : 0;  // false after any short write
}
}  // namespace

int32_t write_bmp(const char* file_name, const uint8_t* pixels, int32_t stride, int32_t width, int32_t height,
                  int32_t source_depth, int32_t layout, int32_t option, int32_t depth) {
    begin_save_attempt();
    BmpGeometry geometry;
    if (!bmp_geometry(width, height, depth, &geometry)) return 0;  // nothing touched
    if (!file_name || !*file_name || !pixels || (source_depth != 24 && source_depth != 32)) return 0;
    if (int64_t(stride) < int64_t(width) * (source_depth / 8)) return 0;
    const Source source{pixels, stride, source_depth, (layout & BMP_SOURCE_BOTTOM_UP) != 0};
    if (depth >= 24) return write_rgb(file_name, source, geometry);
    return write_palette_picture(file_name, source, geometry, option);
}
