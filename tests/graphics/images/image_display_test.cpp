// Display helpers: alpha detection, premultiplied and greyed copies, masks, alpha drawing.
#include "tests/graphics/graphics_support.h"
#include "tests/graphics/picture_files.h"

namespace {
// Exercises the display helpers: alpha detection by depth and by the alpha service, premultiplied
// and greyed copies of 32-bit bitmaps, 1-bit masks taken from alpha, and alpha drawing. Images
// come from create_image, from an icon file or from Bitmap. Calling release_alpha_service partway
// through a test shows the service's effect: image_has_alpha then answers false, alpha_draw fails,
// and alpha_draw_constant still copies. Copies and masks are new bitmaps that each test frees with
// destroy_bitmap.
ImageHandle load(int32_t number, const Bytes& bytes) { return load_image_from_memory(number, bytes.data(), bytes.size()); }

IconImage icon(uint8_t size, uint16_t entry_bits, char fill, uint16_t bits = 8) {
    const size_t n = size;
    return IconImage{size, size, entry_bits, Rows(n, std::string(n, fill)), Rows(n, std::string(n, '.')), bits};
}

TEST_F(RuntimeTest, AlphaHelpersFollowTheServiceAndTheDepth) {
    ImageHandle deep = create_image(1, 2, 1, 32);
    ImageHandle flat = create_image(2, 2, 1, 24);
    ImageHandle lamp = load(3, icon_file({icon(16, 4, '#', 4)}));
    EXPECT_TRUE(image_has_alpha(deep));
    EXPECT_FALSE(image_has_alpha(flat));
    // Only the 32-bit created image reports alpha; the 24-bit image, the icon loaded from a 4-bit
    // file and handle 0 all report none.
    EXPECT_FALSE(image_has_alpha(lamp));
    EXPECT_FALSE(image_has_alpha(0));
    release_alpha_service();
    // Once the service is released, even the 32-bit image reports no alpha.
    EXPECT_FALSE(image_has_alpha(deep));
}

TEST_F(RuntimeTest, PremultipliedAndGreyedCopies) {
    Bitmap source(4, 1, 32);
    // Colours are 0x00BBGGRR, so 0x0000C8 is red 200 and nothing else.
    set_rgb(source.get(), 0, 0, 0x0000C8, 128);   // red 200 at half alpha
    set_rgb(source.get(), 1, 0, 0x0000C8, 255);   // opaque: unchanged
    set_rgb(source.get(), 2, 0, 0x000000, 255);   // black
    set_rgb(source.get(), 3, 0, 0xFFFFFF, 255);   // white
    ImageHandle copy = premultiplied_copy(source.handle, 0);
    EXPECT_EQ(rgb_at(image_pixels(copy), 0, 0), 0x000064u);  // 128 * 200 / 256
    EXPECT_EQ(alpha_at(image_pixels(copy), 0, 0), 128);
    EXPECT_EQ(rgb_at(image_pixels(copy), 1, 0), 0x0000C8u);
    // Argument 1 asks for the greyed copy; the comment below traces the first pixel.
    ImageHandle grey = premultiplied_copy(source.handle, 1);
    // red 200: g = 60, compressed (7 * 60 - 448) / 10 + 64 = 62, times 128 / 255
    EXPECT_EQ(rgb_at(image_pixels(grey), 0, 0), 0x1F1F1Fu);
    // Black has g = 0, so (0 - 448) / 10 truncates toward zero to -44, and -44 + 64 = 20. At alpha
    // 255 that value is kept.
    EXPECT_EQ(rgb_at(image_pixels(grey), 2, 0), 0x141414u);  // black: 20
    EXPECT_EQ(rgb_at(image_pixels(grey), 3, 0), 0xECECECu);  // white: 236
    destroy_bitmap(copy);
    destroy_bitmap(grey);
}

TEST_F(RuntimeTest, MaskIsWhiteWhereAlphaIsZeroUnlessTheToolkitShowsAlpha) {
    Bitmap source(10, 2, 32);
    fill_rgb(source.get(), RED, 255);
    set_rgb(source.get(), 0, 0, RED, 0);
    set_rgb(source.get(), 9, 1, RED, 0);
    // With alpha display on, as the test starts, the mask has no set bits even where alpha is 0.
    ImageHandle shown = image_mask(source.handle);
    EXPECT_EQ(image_pixels(shown)->depth, 1);
    // A 10-pixel row at 1 bit needs 2 bytes padded to 4, so bytes 0 and 4 start the two rows.
    EXPECT_EQ(image_pixels(shown)->pixels[0] | image_pixels(shown)->pixels[4], 0);
    set_image_alpha_display(false);
    ImageHandle mask = image_mask(source.handle);
    const PixelBuffer* bits = image_pixels(mask);
    // Bottom-up rows: memory row 0 is the picture's line 1.
    EXPECT_EQ(bits->pixels[4 + 0], 0x80);  // line 0, column 0
    // Column 9 is bit 1 of the row's second byte: 0x80 >> 1 = 0x40.
    EXPECT_EQ(bits->pixels[0 + 1], 0x40);  // line 1, column 9
    EXPECT_EQ(bits->pixels[0 + 0], 0x00);
    destroy_bitmap(shown);
    destroy_bitmap(mask);
}

TEST_F(RuntimeTest, AlphaDrawBlendsScaledOrAtItsOwnSize) {
    Bitmap source(1, 1, 32);
    set_rgb(source.get(), 0, 0, RED, 128);
    Bitmap target(3, 2, 24);
    fill_rgb(target.get(), BLUE);
    // A width and height of 0 draw the source at its own size, here 1 x 1 at (1, 0).
    EXPECT_TRUE(alpha_draw(target.get(), 1, 0, 0, 0, source.handle, 255));
    // Red at alpha 128 over blue gives red 0x80 and blue 0x7F in 0x00BBGGRR, so neighbouring pixel
    // (0, 0) stays blue.
    EXPECT_EQ(rgb_at(target.get(), 1, 0), 0x7F0080u);
    EXPECT_EQ(rgb_at(target.get(), 0, 0), BLUE);
    // A 3 x 1 target stretches the single source pixel over the whole second row.
    EXPECT_TRUE(alpha_draw(target.get(), 0, 1, 3, 1, source.handle, 255));
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(rgb_at(target.get(), x, 1), 0x7F0080u);
    EXPECT_TRUE(alpha_draw_constant(target.get(), 0, 0, 0, 0, source.handle, 255));
    EXPECT_EQ(rgb_at(target.get(), 0, 0), RED);  // constant opacity only: the colour as it is
    release_alpha_service();
    // Without the service, per-pixel alpha drawing fails and changes nothing.
    EXPECT_FALSE(alpha_draw(target.get(), 0, 0, 0, 0, source.handle, 255));
    EXPECT_TRUE(alpha_draw_constant(target.get(), 2, 0, 0, 0, source.handle, 10));  // a plain copy
    EXPECT_EQ(rgb_at(target.get(), 2, 0), RED);
}
}  // namespace
