// Icon data: the entry choice, alpha from the mask, malformed directories.
#include "tests/graphics/graphics_support.h"
#include "tests/graphics/picture_files.h"

namespace {
// Loads icon files built by icon_file from memory and checks three things: which directory entry
// becomes the image, how the mask becomes alpha, and that a damaged directory or a truncated file
// gives handle 0. load passes a byte vector to load_image_from_memory under a given number. icon
// builds a square picture of one fill colour with a fully opaque mask. Its directory entry claims
// entry_bits while its header stores bits, so the two depths can differ. Each test then reads back
// the image record and the pixel buffer of that number.
ImageHandle load(int32_t number, const Bytes& bytes) { return load_image_from_memory(number, bytes.data(), bytes.size()); }

IconImage icon(uint8_t size, uint16_t entry_bits, char fill, uint16_t bits = 8) {
    const size_t n = size;
    return IconImage{size, size, entry_bits, Rows(n, std::string(n, fill)), Rows(n, std::string(n, '.')), bits};
}

TEST_F(RuntimeTest, IconTakesTheDeepestImageOfTheFirstEntrysSize) {
    // The first entry is 32 wide, so only 32-wide entries compete. The 4-bit red one loses to the
    // later 8-bit green one, and the 16-wide entry is passed over although it is also 8 bits deep.
    ImageHandle handle = load(500, icon_file({icon(32, 4, '#', 4), icon(16, 8, 'b'), icon(32, 8, 'g')}));
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(image_kind(handle), IMAGE_KIND_ICON);
    const ImageRecord* record = image_record(500);
    EXPECT_EQ(record->width, 32);
    EXPECT_EQ(record->depth, 8);
    EXPECT_EQ(record->source_depth, 8);
    EXPECT_EQ(record->format_tag, 0x4E4F4349u);
    EXPECT_EQ(rgb_at(image_pixels(handle), 0, 0), GREEN);
    // Equal depths: the earlier entry stays.
    ImageHandle first = load(501, icon_file({icon(32, 8, '#'), icon(32, 8, 'b')}));
    EXPECT_EQ(rgb_at(image_pixels(first), 0, 0), RED);
}

TEST_F(RuntimeTest, IconAlphaComesFromItsMask) {
    // A 4 x 5 letter picture stored at 4 bits, with a mask in which 'x' is transparent.
    IconImage lamp{4, 5, 4, letter_f(), {"xx..", "x...", "....", "...x", "..xx"}, 4};
    ImageHandle handle = load(700, icon_file({lamp}));
    ASSERT_NE(handle, 0u);
    const PixelBuffer* p = image_pixels(handle);
    // The pixel buffer is widened to 32 bits to hold the mask's alpha, while the record keeps the
    // file's depth of 4.
    EXPECT_EQ(p->depth, 32);
    EXPECT_EQ(image_record(700)->depth, 4);
    EXPECT_EQ(picture(p), letter_f());
    std::string alphas;
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 4; ++x) alphas += alpha_at(p, x, y) == 255 ? '.' : alpha_at(p, x, y) == 0 ? 'x' : '?';
    // The string reads line by line from the top line: mask 'x' became alpha 0 and '.' became 255,
    // so the first line "xx.." opens the string.
    EXPECT_EQ(alphas, "xx..x..........x..xx");
    // Drawn through its mask onto an image: transparent pixels leave it as it was.
    Canvas canvas(4, 5);
    fill_rgb(canvas.pixels(), WHITE);
    raster_set_mode(canvas.r(), MODE_TRANSPARENT);
    // Where alpha is 0 the white fill survives, so the 'w' cells of the result sit exactly where
    // the mask has 'x'.
    raster_blit(canvas.r(), p, 0, 0, 255, BLIT_USE_SOURCE_ALPHA);
    EXPECT_EQ(picture(canvas.pixels()), (Rows{"ww##", "wbbb", "###b", "#bbw", "#bww"}));
}

TEST_F(RuntimeTest, A32BitIconKeepsItsOwnAlpha) {
    IconImage deep{2, 1, 32, {"#b"}, {"x."}, 32};
    Bytes bytes = icon_file({deep});
    // The colour rows start after the 6-byte directory header, one 16-byte entry and the 40-byte
    // DIB header. At 32 bits icon_dib writes no palette, so byte 62 is the blue byte of the only
    // line's first pixel, and byte 65 is its alpha.
    const size_t colour_at = 6 + 16 + 40;
    bytes[colour_at + 3] = 200;  // first pixel's alpha
    ImageHandle handle = load(1, bytes);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(alpha_at(image_pixels(handle), 0, 0), 200);
    // dib_rows writes only three bytes per pixel, so the second pixel's stored alpha is 0. It
    // stays 0 although its mask bit is opaque, which shows that a 32-bit icon ignores its mask.
    EXPECT_EQ(alpha_at(image_pixels(handle), 1, 0), 0);
}

TEST_F(RuntimeTest, MalformedIconsAreRejected) {
    const IconImage one = icon(16, 4, '#', 4);
    EXPECT_EQ(load(1, icon_file({one}, 2)), 0u);     // a cursor
    EXPECT_EQ(load(1, icon_file({one}, 1, 1)), 0u);  // reserved not 0
    EXPECT_EQ(load(1, icon_file({})), 0u);           // no entries
    Bytes bytes = icon_file({one});
    EXPECT_NE(load(1, bytes), 0u);
    Bytes moved = bytes;
    put32(moved, 6 + 12, uint32_t(bytes.size()));  // image offset at the end
    EXPECT_EQ(load(1, moved), 0u);
    Bytes grown = bytes;
    put32(grown, 6 + 8, 100000);  // image size past the end
    EXPECT_EQ(load(1, grown), 0u);
    Bytes tall = bytes;
    // The DIB header starts at 22 (6 + 16), and its height field is 8 bytes in. Icon heights count
    // the mask too, so a 16-row image stores 32, and 64 asks for twice the rows that are there.
    put32(tall, 22 + 8, 64);  // twice the rows the image holds
    EXPECT_EQ(load(1, tall), 0u);
    // Every prefix of the valid file, down to zero bytes, must be refused.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_EQ(load_image_from_memory(1, bytes.data(), size), 0u) << size;
}

}  // namespace
