// Uncompressed DIB rows (1, 2, 4, 8, 16, 24, 32 bits; bit fields) into a 24-
// or 32-bit buffer. The row size was checked against the data beforehand;
// only the bytes a row's pixels need are read, so a missing final padding is
// harmless.
#include <cstring>

#include "runtime/graphics/bmp/bmp_decode.h"

namespace {
// One bit-field channel: value = (pixel & mask) >> shift, scaled to 0..255.
struct MaskChannel {
    uint32_t mask;
    int shift;
    uint64_t max;
};

// Shift is the position of the mask's lowest set bit and max is the mask moved down by it, the
// largest raw value the channel can hold: mask 0x03E0 gives shift 5 and max 31. A zero mask
// returns early, because the loop would never find a set bit.
MaskChannel channel_of(uint32_t mask) {
    MaskChannel channel{mask, 0, 0};
    if (!mask) return channel;
    while (!((mask >> channel.shift) & 1)) ++channel.shift;
    channel.max = mask >> channel.shift;
    return channel;
}

// Rounds the raw value to the nearest step of 0..255. With max 31, value 16 gives (4080 + 15) / 31
// = 132 and value 31 gives 255. The 64-bit product keeps a wide channel from overflowing, and an
// 8-bit channel skips the division.
uint8_t scaled(const MaskChannel& channel, uint32_t pixel) {
    if (!channel.mask) return 0;
    uint64_t value = (pixel & channel.mask) >> channel.shift;
    if (channel.max == 255) return uint8_t(value);
    return uint8_t((value * 255 + channel.max / 2) / channel.max);
}

struct RowDecoder {
    const DibLayout& layout;
    MaskChannel channels[4];  // red, green, blue, alpha
    int bytes_per_pixel;      // of the target
};

// Palette and 24-bit values keep blue in the low byte, so they land as blue, green, red. The alpha
// byte is written only for 4-byte targets.
void put(uint8_t* out, int bytes_per_pixel, uint32_t rgb, uint8_t alpha) {
    out[0] = uint8_t(rgb);
    out[1] = uint8_t(rgb >> 8);
    out[2] = uint8_t(rgb >> 16);
    if (bytes_per_pixel == 4) out[3] = alpha;
}

// Pixels are packed from the high bits down. At 4 bits, pixel 0 uses shift 4 and pixel 1 uses
// shift 0 of byte 0; at 1 bit, pixel 10 is bit 5 of byte 1. An index at or past the palette count
// comes out black, with alpha 0.
void indexed_row(const RowDecoder& decoder, const uint8_t* src, uint8_t* dst) {
    const int bits = decoder.layout.bit_count;
    const uint32_t index_mask = (1u << bits) - 1;
    for (int32_t x = 0; x < decoder.layout.width; ++x) {
        uint32_t bit = uint32_t(x) * uint32_t(bits);
        int shift = 8 - bits - int(bit % 8);  // the leftmost pixel sits in the high bits
        uint32_t index = (src[bit / 8] >> shift) & index_mask;
        uint32_t rgb = int32_t(index) < decoder.layout.palette_count ? decoder.layout.palette[index] : 0;
        put(dst + x * decoder.bytes_per_pixel, decoder.bytes_per_pixel, rgb, 0);
    }
}

// Channels are stored red first, so blue comes from the third one; a zero alpha mask makes the
// alpha byte 0.
void masked_pixel(const RowDecoder& decoder, uint32_t pixel, uint8_t* out) {
    out[0] = scaled(decoder.channels[2], pixel);
    out[1] = scaled(decoder.channels[1], pixel);
    out[2] = scaled(decoder.channels[0], pixel);
    if (decoder.bytes_per_pixel == 4) out[3] = scaled(decoder.channels[3], pixel);
}

void bitfield_row(const RowDecoder& decoder, const uint8_t* src, uint8_t* dst) {
    const int source_bytes = decoder.layout.bit_count / 8;
    for (int32_t x = 0; x < decoder.layout.width; ++x) {
        const uint8_t* p = src + x * source_bytes;
        uint32_t pixel = source_bytes == 2 ? uint32_t(p[0] | (p[1] << 8))
                                           : uint32_t(p[0] | (p[1] << 8) | (p[2] << 16)) | (uint32_t(p[3]) << 24);
        masked_pixel(decoder, pixel, dst + x * decoder.bytes_per_pixel);
    }
}

void rgb_row(const RowDecoder& decoder, const uint8_t* src, uint8_t* dst) {
    for (int32_t x = 0; x < decoder.layout.width; ++x) {
        const uint8_t* p = src + 3 * x;
        put(dst + x * decoder.bytes_per_pixel, decoder.bytes_per_pixel, uint32_t(p[0] | (p[1] << 8) | (p[2] << 16)), 0);
    }
}

// These are the masks default_masks gives 32-bit data. Its bytes then already sit as blue, green,
// red, alpha, so the row can be copied whole.
bool plain_32(const DibLayout& layout) {
    return layout.masks[0] == 0xFF0000 && layout.masks[1] == 0xFF00 && layout.masks[2] == 0xFF &&
           layout.masks[3] == 0xFF000000;
}

// 16-bit rows go through the masks, as do 32-bit rows with other masks or a 24-bit target.
void decode_row(const RowDecoder& decoder, const uint8_t* src, uint8_t* dst) {
    const DibLayout& layout = decoder.layout;
    if (layout.bit_count <= 8) indexed_row(decoder, src, dst);
    else if (layout.bit_count == 24) rgb_row(decoder, src, dst);
    else if (layout.bit_count == 32 && decoder.bytes_per_pixel == 4 && plain_32(layout))
        std::memcpy(dst, src, size_t(layout.width) * 4);
    else bitfield_row(decoder, src, dst);
}
}  // namespace

// Returns false, writing nothing, when the buffer's size differs from the layout or its depth is
// not 24 or 32. Source row i starts i padded strides into the data, a range pixels_fit has already
// checked.
bool decode_dib_rows(const DibLayout& layout, PixelBuffer* target) {
    if (target->width != layout.width || target->height != layout.height) return false;
    if (target->depth != 24 && target->depth != 32) return false;
    RowDecoder decoder{layout, {}, target->depth / 8};
    for (int i = 0; i < 4; ++i) decoder.channels[i] = channel_of(layout.masks[i]);
    const uint64_t stride = dib_row_bytes(layout.width, layout.bit_count);
    for (int32_t i = 0; i < layout.height; ++i) {
        // Both the data and the buffer are bottom-up unless the data says top-down.
        int32_t target_row = layout.top_down ? layout.height - 1 - i : i;
        decode_row(decoder, layout.bits + stride * uint64_t(i),
                   target->pixels + size_t(target_row) * size_t(target->row_stride));
    }
    return true;
}
