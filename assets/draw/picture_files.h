// The drawing program's file output: icon files made from a drawn image,
// and 24-bit BMP files written by the runtime's BMP writer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// How the icon's directory entry describes the image; the bitmap header
// always says 4 bits.
enum IconEntryKind : int32_t {
    ICON_ENTRY_DEPTH_GIVEN = 0,  // planes 1, bit count 4
    ICON_ENTRY_DEPTH_ZERO = 1,   // planes 0, bit count 0
};

constexpr uint32_t ICON_TRANSPARENT_KEY = 0xFF00FF;  // 0x00BBGGRR: drawn where the icon shall be transparent

// One-image icon file, 4 bits per pixel with a 16-colour palette and a
// transparency mask, from a 24-bit image of at most 16 colours besides the
// key. Empty when the image has more colours or is not 24 bits deep.
std::vector<uint8_t> encode_icon(int32_t image_number, IconEntryKind entry_kind);

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);  // false on any failure
bool write_picture_bmp(int32_t image_number, const std::string& path);        // 24-bit BMP, 2834 pixels per metre
