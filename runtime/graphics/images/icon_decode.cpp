// Icon data: a directory of images; the deepest image of the first entry's
// size is taken and kept as a 32-bit colour image whose alpha comes from the
// icon's mask (or from its own alpha, when a 32-bit image carries one).
#include "runtime/graphics/bmp/bmp_decode.h"
#include "runtime/graphics/bmp/byte_reader.h"

namespace {
constexpr size_t DIRECTORY_SIZE = 6;
constexpr size_t ENTRY_SIZE = 16;
constexpr uint16_t TYPE_ICON = 1;

struct IconEntry {
    uint8_t width;
    uint8_t height;
    uint16_t bit_count;
    uint32_t bytes;
    uint32_t offset;
};

IconEntry entry_at(const uint8_t* data, uint16_t index) {
    const uint8_t* e = data + DIRECTORY_SIZE + ENTRY_SIZE * index;
    return IconEntry{e[0], e[1], read_u16(e + 6), read_u32(e + 8), read_u32(e + 12)};
}

// Entry 0, unless a later entry of the same size is strictly deeper.
bool choose_entry(const uint8_t* data, size_t size, IconEntry* chosen) {
    if (size < DIRECTORY_SIZE || read_u16(data) != 0 || read_u16(data + 2) != TYPE_ICON) return false;
    uint16_t count = read_u16(data + 4);
    if (count == 0 || !fits(size, DIRECTORY_SIZE, uint64_t(count) * ENTRY_SIZE)) return false;
    const IconEntry first = entry_at(data, 0);
    *chosen = first;
    for (uint16_t i = 1; i < count; ++i) {
        IconEntry entry = entry_at(data, i);
        if (entry.width == first.width && entry.height == first.height && entry.bit_count > chosen->bit_count)
            *chosen = entry;
    }
    return fits(size, chosen->offset, chosen->bytes);
}

bool has_alpha(const PixelBuffer& buffer) {
    for (int32_t row = 0; row < buffer.height; ++row) {
        const uint8_t* pixel = buffer.pixels + size_t(row) * size_t(buffer.row_stride);
        for (int32_t x = 0; x < buffer.width; ++x)
            if (pixel[4 * x + 3] != 0) return true;
    }
    return false;
}

// Mask bit 1 means transparent; both the mask and the buffer are bottom-up.
// Without a mask every pixel is opaque.
void alpha_from_mask(PixelBuffer& buffer, const uint8_t* mask) {
    const uint64_t mask_stride = dib_row_bytes(buffer.width, 1);
    for (int32_t row = 0; row < buffer.height; ++row) {
        const uint8_t* bits = mask ? mask + mask_stride * uint64_t(row) : nullptr;
        uint8_t* pixel = buffer.pixels + size_t(row) * size_t(buffer.row_stride);
        for (int32_t x = 0; x < buffer.width; ++x) {
            bool transparent = bits && ((bits[x / 8] >> (7 - x % 8)) & 1);
            pixel[4 * x + 3] = transparent ? 0 : 255;
        }
    }
}
}  // namespace

ImageObject* decode_icon(const uint8_t* data, size_t size) {
    IconEntry entry;
    if (!data || !choose_entry(data, size, &entry)) return nullptr;
    DibLayout layout;
    const uint8_t* mask = nullptr;
    if (!read_icon_layout(data + entry.offset, entry.bytes, &layout, &mask)) return nullptr;
    ImageObject* object = make_image_object(IMAGE_TAG_ICON, layout.width, layout.height, 32);
    if (!object) return nullptr;
    object->colour_depth = layout.bit_count;
    decode_dib_rows(layout, &object->buffer);
    bool own_alpha = layout.bit_count == 32 && has_alpha(object->buffer);
    if (!own_alpha) alpha_from_mask(object->buffer, mask);
    return object;
}
