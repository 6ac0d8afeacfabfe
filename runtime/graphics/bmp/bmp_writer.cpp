// save_image: an image by number to a file, through the BMP writer or an
// encoder of the encoder list.
#include <cstring>

#include "runtime/graphics/bmp/output_file.h"
#include "runtime/graphics/bmp/scratch_buffer.h"
#include "runtime/graphics/bmp_writer.h"
#include "runtime/graphics/images/image_library.h"

namespace {
// A 32-bit picture composed over white into 24-bit rows, for encoders that take only those.
int32_t encode_over_white(const ImageEncoder* encoder, const char* file_name, const PixelBuffer& source,
                          int32_t option) {
    const int32_t stride = row_stride(source.width, 24);
    ScratchBuffer rows(size_t(stride) * size_t(source.height));
    if (!rows.get()) return 0;
    for (int32_t y = 0; y < source.height; ++y) {
        const uint8_t* in = source.pixels + size_t(y) * size_t(source.row_stride);
        uint8_t* out = rows.get() + size_t(y) * size_t(stride);
        for (int32_t x = 0; x < source.width; ++x, in += 4, out += 3)
            for (int c = 0; c < 3; ++c) out[c] = uint8_t((in[3] * (in[c] - 255) + 65025) / 255);
    }
    return encoder->write24(file_name, rows.get(), stride, source.width, source.height, option);
}

int32_t encode_with_list(const char* file_name, const PixelBuffer& source, uint32_t format, int32_t option) {
    ImageLibraryState* state = image_library();
    for (int32_t i = 0; state && i < state->encoder_count; ++i) {
        const ImageEncoder* encoder = state->encoders[i];
        if (encoder->format != format) continue;
        if (source.depth == 32 && encoder->write32)
            return encoder->write32(file_name, source.pixels, source.row_stride, source.width, source.height, option);
        if (!encoder->write24) return 0;
        if (source.depth == 32) return encode_over_white(encoder, file_name, source, option);
        return encoder->write24(file_name, source.pixels, source.row_stride, source.width, source.height, option);
    }
    return 0;
}
}  // namespace

int32_t save_image_bmp(int32_t number, const char* file_name) {
    return save_image(number, file_name, FORMAT_BMP, SAVE_DEFAULT_OPTION, -1);
}

int32_t save_image(int32_t number, const char* file_name, uint32_t format, int32_t option, int32_t depth) {
    begin_save_attempt();
    if (!file_name || !*file_name) return 0;
    const ImageRecord* record = image_record(number);
    if (!record || image_kind(record->handle) != IMAGE_KIND_BITMAP) return 0;  // icons cannot be saved
    const PixelBuffer* pixels = image_pixels(record->handle);
    if (!pixels || !pixels->pixels) return 0;
    // Depth -1: the depth the picture was made from. The writer refuses the
    // depths it has no layout for (2 or 16 bits), rather than change them.
    if (depth == -1) depth = record->source_depth;
    if (format == FORMAT_BMP)
        return write_bmp(file_name, pixels->pixels, row_stride(record->width, record->depth), record->width,
                         record->height, record->depth, BMP_SOURCE_BOTTOM_UP, option, depth);
    return encode_with_list(file_name, *pixels, format, option);
}
