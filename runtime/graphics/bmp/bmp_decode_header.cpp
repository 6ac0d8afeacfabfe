// BMP headers: the 14-byte file header, an information header of one of the
// known sizes (12 for the oldest form, 16 to 64, 108, 124), the bit-field
// masks and the colour table. Anything that does not fit the data is rejected.
#include <cstring>

#include "runtime/graphics/bmp/bmp_decode.h"
#include "runtime/graphics/bmp/byte_reader.h"

namespace {
constexpr size_t FILE_HEADER_SIZE = 14;
constexpr uint32_t CORE_HEADER_SIZE = 12;   // 16-bit sizes, 3-byte palette entries
constexpr uint32_t INFO_HEADER_SIZE = 40;

bool known_header_size(uint32_t size) {
    // 16 to 64: the two-part format's header, cut after any of its fields.
    return size == CORE_HEADER_SIZE || (size >= 16 && size <= 64 && size % 2 == 0) || size == 108 || size == 124;
}

// Reads the info header's field at offset when the header is long enough, else 0.
uint32_t field_u32(const uint8_t* header, uint32_t header_size, uint32_t offset) {
    return offset + 4 <= header_size ? read_u32(header + offset) : 0;
}

bool contiguous(uint32_t mask) {
    if (mask == 0) return true;
    while (!(mask & 1)) mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

bool valid_masks(const DibLayout& layout) {
    uint64_t limit = layout.bit_count == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    for (uint32_t mask : layout.masks)
        if (!contiguous(mask) || mask > limit) return false;
    return (layout.masks[0] | layout.masks[1] | layout.masks[2]) != 0;
}

void default_masks(DibLayout* layout) {
    static const uint32_t MASKS_16[4] = {0x7C00, 0x03E0, 0x001F, 0};
    static const uint32_t MASKS_32[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};  // the fourth byte as alpha
    if (layout->bit_count == 16) std::memcpy(layout->masks, MASKS_16, sizeof(MASKS_16));
    if (layout->bit_count == 32) std::memcpy(layout->masks, MASKS_32, sizeof(MASKS_32));
}

bool valid_format(const DibLayout& layout) {
    switch (layout.compression) {
    case DIB_RGB: {
        int32_t b = layout.bit_count;
        return b == 1 || b == 2 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32;
    }
    case DIB_RLE8: return layout.bit_count == 8 && !layout.top_down;
    case DIB_RLE4: return layout.bit_count == 4 && !layout.top_down;
    case DIB_BITFIELDS:
    case DIB_ALPHABITFIELDS: return layout.bit_count == 16 || layout.bit_count == 32;
    default: return false;
    }
}

// Width, height, bit count and compression from an information header.
bool read_info_fields(const uint8_t* header, uint32_t header_size, DibLayout* layout) {
    int64_t height = 0;
    uint16_t planes = 0;
    if (header_size == CORE_HEADER_SIZE) {
        layout->width = read_u16(header + 4);
        height = read_u16(header + 6);
        planes = read_u16(header + 8);
        layout->bit_count = read_u16(header + 10);
    } else {
        layout->width = read_i32(header + 4);
        height = read_i32(header + 8);
        planes = read_u16(header + 12);
        layout->bit_count = read_u16(header + 14);
        layout->compression = field_u32(header, header_size, 16);
    }
    layout->top_down = height < 0;
    if (height < 0) height = -height;
    if (planes != 1 || layout->width <= 0 || height <= 0) return false;
    if (layout->width > IMAGE_MAX_SIZE || height > IMAGE_MAX_SIZE) return false;
    layout->height = int32_t(height);
    // Sizes 16 to 64 other than 40, 52 and 56 are the old two-part format,
    // whose compression 3 is a fax code, not bit fields.
    bool old_format = header_size != INFO_HEADER_SIZE && header_size != 52 && header_size != 56 && header_size < 108;
    if (old_format && header_size != CORE_HEADER_SIZE && layout->compression >= DIB_BITFIELDS) return false;
    return valid_format(*layout);
}

// Bit-field masks: inside headers of 52 bytes and more, else right behind a
// 40-byte header. Returns the number of mask bytes that follow the header.
bool read_masks(const uint8_t* data, size_t size, size_t header_at, uint32_t header_size, DibLayout* layout,
                size_t* trailing) {
    *trailing = 0;
    default_masks(layout);
    if (layout->compression != DIB_BITFIELDS && layout->compression != DIB_ALPHABITFIELDS) return true;
    int mask_count = layout->compression == DIB_ALPHABITFIELDS ? 4 : 3;
    const uint8_t* masks = data + header_at + 40;
    if (header_size == INFO_HEADER_SIZE) {
        *trailing = size_t(mask_count) * 4;
        if (!fits(size, header_at + 40, *trailing)) return false;
    } else {
        mask_count = header_size >= 56 ? 4 : 3;  // a 52-byte header holds no alpha mask
    }
    for (int i = 0; i < 4; ++i) layout->masks[i] = i < mask_count ? read_u32(masks + 4 * i) : 0;
    return valid_masks(*layout);
}

// Colour table of pictures of 8 bits and less: the declared count (all
// 2^bits when 0), limited to 2^bits and to what lies before the pixels.
bool read_palette(const uint8_t* data, size_t size, size_t at, size_t entry_size, uint32_t declared,
                  size_t pixel_offset, DibLayout* layout) {
    if (layout->bit_count > 8) return true;
    uint32_t most = 1u << layout->bit_count;
    uint64_t count = declared == 0 || declared > most ? most : declared;
    if (pixel_offset > at && (pixel_offset - at) / entry_size < count) count = (pixel_offset - at) / entry_size;
    if (!fits(size, at, count * entry_size)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + at + i * entry_size;
        layout->palette[i] = uint32_t(entry[0]) | (uint32_t(entry[1]) << 8) | (uint32_t(entry[2]) << 16);
    }
    layout->palette_count = int32_t(count);
    return true;
}

// Bytes the uncompressed rows need; the last row may lack its padding.
uint64_t uncompressed_bytes(const DibLayout& layout) {
    uint64_t stride = dib_row_bytes(layout.width, layout.bit_count);
    uint64_t last_row = (uint64_t(layout.width) * uint64_t(layout.bit_count) + 7) / 8;
    return stride * uint64_t(layout.height - 1) + last_row;
}

bool pixels_fit(const DibLayout& layout) {
    if (layout.compression == DIB_RLE8 || layout.compression == DIB_RLE4)
        return int64_t(layout.width) * layout.height <= DIB_MAX_COMPRESSED_PIXELS;
    return uncompressed_bytes(layout) <= layout.bits_size;
}

// Header, masks and palette of a DIB whose info header starts at header_at.
bool read_dib_description(const uint8_t* data, size_t size, size_t header_at, size_t pixel_offset,
                          DibLayout* layout, size_t* palette_end) {
    *layout = DibLayout{};
    if (!fits(size, header_at, 4)) return false;
    uint32_t header_size = read_u32(data + header_at);
    if (!known_header_size(header_size) || !fits(size, header_at, header_size)) return false;
    const uint8_t* header = data + header_at;
    if (!read_info_fields(header, header_size, layout)) return false;
    size_t trailing = 0;
    if (!read_masks(data, size, header_at, header_size, layout, &trailing)) return false;
    size_t palette_at = header_at + header_size + trailing;
    size_t entry_size = header_size == CORE_HEADER_SIZE ? 3 : 4;
    uint32_t declared = header_size == CORE_HEADER_SIZE ? 0 : field_u32(header, header_size, 32);
    if (!read_palette(data, size, palette_at, entry_size, declared, pixel_offset, layout)) return false;
    *palette_end = palette_at + size_t(layout->palette_count) * entry_size;
    return true;
}
}  // namespace

bool read_bmp_layout(const uint8_t* data, size_t size, DibLayout* layout) {
    if (!data || size < FILE_HEADER_SIZE + 4 || data[0] != 'B' || data[1] != 'M') return false;
    size_t pixel_offset = read_u32(data + 10);
    size_t palette_end = 0;
    if (!read_dib_description(data, size, FILE_HEADER_SIZE, pixel_offset, layout, &palette_end)) return false;
    if (pixel_offset < FILE_HEADER_SIZE + read_u32(data + FILE_HEADER_SIZE) || pixel_offset >= size) return false;
    layout->bits = data + pixel_offset;
    layout->bits_size = size - pixel_offset;
    return pixels_fit(*layout);
}

bool read_icon_layout(const uint8_t* dib, size_t size, DibLayout* layout, const uint8_t** mask) {
    *mask = nullptr;
    if (!fits(size, 0, INFO_HEADER_SIZE) || read_u32(dib) != INFO_HEADER_SIZE) return false;
    size_t palette_end = 0;
    if (!read_dib_description(dib, size, 0, 0, layout, &palette_end)) return false;
    // The header's height counts the colour rows and the mask rows together.
    if (layout->top_down || layout->compression != DIB_RGB || layout->height < 2) return false;
    layout->height /= 2;
    layout->bits = dib + palette_end;
    layout->bits_size = size - palette_end;
    if (!pixels_fit(*layout)) return false;
    uint64_t colour_bytes = dib_row_bytes(layout->width, layout->bit_count) * uint64_t(layout->height);
    uint64_t mask_bytes = dib_row_bytes(layout->width, 1) * uint64_t(layout->height);
    if (fits(layout->bits_size, colour_bytes, mask_bytes)) *mask = layout->bits + colour_bytes;
    return *mask || layout->bit_count == 32;  // only a 32-bit colour image may do without its mask
}
