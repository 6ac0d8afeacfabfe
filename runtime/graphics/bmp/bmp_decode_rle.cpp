// Run-length encoded rows (RLE8, RLE4). Runs are drawn bottom-up from the
// first row; runs and deltas that leave the picture are cut at its edges,
// and decoding stops at the end-of-picture code or the end of the data.
// Pixels the data never reaches stay black.
#include "runtime/graphics/bmp/bmp_decode.h"

namespace {
struct RleCursor {
    const DibLayout& layout;
    PixelBuffer* target;
    int64_t x;
    int64_t y;  // counted from the bottom line, like the buffer's rows
};

void put_index(RleCursor& cursor, uint32_t index) {
    if (cursor.x < cursor.layout.width && cursor.y < cursor.layout.height) {
        uint32_t rgb = int32_t(index) < cursor.layout.palette_count ? cursor.layout.palette[index] : 0;
        uint8_t* out = cursor.target->pixels + size_t(cursor.y) * size_t(cursor.target->row_stride) + size_t(cursor.x) * 3;
        out[0] = uint8_t(rgb);
        out[1] = uint8_t(rgb >> 8);
        out[2] = uint8_t(rgb >> 16);
    }
    ++cursor.x;
}

// An encoded run: count pixels of one index (RLE4: two alternating nibbles).
void encoded_run(RleCursor& cursor, uint32_t count, uint8_t value, bool four_bit) {
    for (uint32_t i = 0; i < count && cursor.x < cursor.layout.width; ++i)
        put_index(cursor, four_bit ? ((i & 1) ? value & 0x0F : value >> 4) : value);
    if (cursor.x < cursor.layout.width) return;
    cursor.x = cursor.layout.width;  // the rest of an over-long run falls off the row
}

// An absolute run of count literal pixels; returns the bytes it takes (padded
// to an even count), or 0 when the data ends before them.
size_t absolute_run(RleCursor& cursor, const uint8_t* data, size_t available, uint32_t count, bool four_bit) {
    size_t bytes = four_bit ? (count + 1) / 2 : count;
    size_t padded = (bytes + 1) & ~size_t(1);
    if (bytes > available) return 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t byte = data[four_bit ? i / 2 : i];
        put_index(cursor, four_bit ? ((i & 1) ? byte & 0x0F : byte >> 4) : byte);
    }
    return padded <= available ? padded : bytes;
}
}  // namespace

void decode_dib_rle(const DibLayout& layout, PixelBuffer* target) {
    const bool four_bit = layout.compression == DIB_RLE4;
    RleCursor cursor{layout, target, 0, 0};
    size_t at = 0;
    const size_t size = layout.bits_size;
    while (at + 2 <= size && cursor.y < layout.height) {
        uint8_t count = layout.bits[at];
        uint8_t value = layout.bits[at + 1];
        at += 2;
        if (count > 0) {
            encoded_run(cursor, count, value, four_bit);
        } else if (value == 0) {  // end of line
            cursor.x = 0;
            ++cursor.y;
        } else if (value == 1) {  // end of picture
            return;
        } else if (value == 2) {  // delta: move right and up
            if (at + 2 > size) return;
            cursor.x += layout.bits[at];
            cursor.y += layout.bits[at + 1];
            at += 2;
        } else {
            size_t used = absolute_run(cursor, layout.bits + at, size - at, value, four_bit);
            if (used == 0) return;
            at += used;
        }
    }
}
