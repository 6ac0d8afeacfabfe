// Text compositing from a coverage mask.
#include "tests/graphics/graphics_support.h"

namespace {
using Rows = std::vector<std::string>;

// A top-down 24-bit mask: '#' full coverage, '+' 128, '-' 64, else none.
struct Mask {
    int32_t width, height, stride;
    std::vector<uint8_t> bytes;
    explicit Mask(const Rows& rows)
        : width(int32_t(rows[0].size())), height(int32_t(rows.size())), stride((width * 3 + 3) & ~3),
          bytes(size_t(stride) * size_t(height), 0) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const char c = rows[y][x];
                const uint8_t k = c == '#' ? 255 : c == '+' ? 128 : c == '-' ? 64 : 0;
                for (int b = 0; b < 3; ++b) bytes[size_t(y) * stride + size_t(x) * 3 + b] = k;
            }
    }
    void draw(RasterState* r, int32_t x, int32_t y, uint32_t flags = 0) const {
        raster_text(r, bytes.data(), stride, x, y, width, height, flags);
    }
};

TEST_F(RuntimeTest, OpaqueTextPaintsTheBackgroundWhereThereIsNoGlyph) {
    Canvas canvas(4, 1);
    fill_rgb(canvas.pixels(), RED);
    raster_apply_colour(canvas.r(), WHITE);
    raster_apply_background(canvas.r(), 0);
    Mask({".#+"}).draw(canvas.r(), 0, 0);
    EXPECT_EQ(rgb_at(canvas.pixels(), 0, 0), 0u);         // coverage 0: the background
    EXPECT_EQ(rgb_at(canvas.pixels(), 1, 0), WHITE);      // coverage 255: the colour
    EXPECT_EQ(rgb_at(canvas.pixels(), 2, 0), 0x808080u);  // (127 * 0 + 255 * 128) / 255
    EXPECT_EQ(rgb_at(canvas.pixels(), 3, 0), RED);        // beyond the mask
}

TEST_F(RuntimeTest, TransparentTextMixesOverThePixelsEitherWayItIsAsked) {
    for (bool by_mode : {true, false}) {
        Canvas canvas(3, 1);
        fill_rgb(canvas.pixels(), RED);
        raster_set_mode(canvas.r(), by_mode ? MODE_TRANSPARENT : 0);
        raster_apply_colour(canvas.r(), WHITE);
        Mask({".#+"}).draw(canvas.r(), 0, 0, by_mode ? 0 : MODE_TRANSPARENT);
        EXPECT_EQ(rgb_at(canvas.pixels(), 0, 0), RED);
        EXPECT_EQ(rgb_at(canvas.pixels(), 1, 0), WHITE);
        EXPECT_EQ(rgb_at(canvas.pixels(), 2, 0), 0x8080FFu);  // red stays 255, green and blue 128
    }
}

TEST_F(RuntimeTest, EachChannelTakesItsOwnCoverage) {
    Canvas canvas(1, 1);
    raster_apply_colour(canvas.r(), WHITE);
    const uint8_t blue_only[4] = {255, 0, 0, 0};  // bytes: blue, green, red coverage
    raster_text(canvas.r(), blue_only, 4, 0, 0, 1, 1, 0);
    EXPECT_EQ(rgb_at(canvas.pixels(), 0, 0), BLUE);
}

TEST_F(RuntimeTest, TextIsClippedToTheImageOnEverySide) {
    Rows f = letter_f();
    for (auto& row : f)
        for (char& c : row) c = c == '#' ? '#' : '.';
    Mask glyph(f);
    Canvas canvas(6, 4);
    raster_set_mode(canvas.r(), MODE_TRANSPARENT);
    raster_apply_colour(canvas.r(), RED);
    glyph.draw(canvas.r(), 3, 1);   // runs off the right and the bottom
    glyph.draw(canvas.r(), -1, -2); // starts above and left of the image
    EXPECT_EQ(picture(canvas.pixels()), (Rows{"##....", "...###", "...#..", "...###"}));
}

TEST_F(RuntimeTest, XorTextFlipsGlyphsAndOpaqueBackground) {
    Canvas canvas(3, 1);
    fill_rgb(canvas.pixels(), RED);
    raster_set_mode(canvas.r(), MODE_XOR | MODE_TRANSPARENT);
    raster_apply_colour(canvas.r(), RED);
    raster_apply_background(canvas.r(), BLUE);
    Mask({"#-."}).draw(canvas.r(), 0, 0);  // a quarter coverage is not more than half: untouched
    EXPECT_EQ(picture(canvas.pixels()), (Rows{".##"}));
    raster_set_mode(canvas.r(), MODE_XOR);
    Mask({"#-."}).draw(canvas.r(), 0, 0);  // opaque: the rest flips by the background
    EXPECT_EQ(rgb_at(canvas.pixels(), 0, 0), RED);
    EXPECT_EQ(rgb_at(canvas.pixels(), 1, 0), RED | BLUE);
    EXPECT_EQ(rgb_at(canvas.pixels(), 2, 0), RED | BLUE);
}

TEST_F(RuntimeTest, BlendTextWeighsCoverageByTheColoursAlpha) {
    Canvas canvas(2, 1);
    fill_rgb(canvas.pixels(), WHITE);
    raster_set_mode(canvas.r(), MODE_BLEND | MODE_TRANSPARENT);
    raster_apply_colour(canvas.r(), 0x800000FF);  // red, alpha 128
    Mask({"#."}).draw(canvas.r(), 0, 0);
    EXPECT_EQ(rgb_at(canvas.pixels(), 0, 0), 0x7F7FFFu);  // (255 * 127 + 0 * 128) / 255 = 127
    EXPECT_EQ(rgb_at(canvas.pixels(), 1, 0), WHITE);
}

TEST_F(RuntimeTest, AlphaChannelTextWritesOnlyAlphaOn32Bits) {
    Canvas deep(2, 1, 32), flat(1, 1, 24);
    fill_rgb(deep.pixels(), RED, 100);
    raster_set_mode(deep.r(), MODE_ALPHA_CHANNEL | MODE_TRANSPARENT);
    raster_apply_colour(deep.r(), 0xFF00FF00);
    Mask({"#."}).draw(deep.r(), 0, 0);
    EXPECT_EQ(alpha_at(deep.pixels(), 0, 0), 255);
    EXPECT_EQ(alpha_at(deep.pixels(), 1, 0), 100);
    EXPECT_EQ(rgb_at(deep.pixels(), 0, 0), RED);
    raster_set_mode(flat.r(), MODE_ALPHA_CHANNEL);
    raster_apply_colour(flat.r(), WHITE);
    Mask({"#"}).draw(flat.r(), 0, 0);
    EXPECT_EQ(rgb_at(flat.pixels(), 0, 0), 0u);
}
}  // namespace
