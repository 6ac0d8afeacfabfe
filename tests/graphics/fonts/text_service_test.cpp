/*
 * Exercises the platform text service directly, without starting the runtime. It covers creating
 * fonts from a face, height, weight and style; measuring strings; and rendering them into a
 * caller's 24-bit buffer, including clipping and rotation. Fonts made here are owned by FontPtr,
 * so each one goes back to destroy_font when its test ends; the shared system font is never
 * destroyed. A negative height asks for the em height and a positive one for the cell height.
 * Rendering writes white glyphs on a black cell, so the canvas is pre-filled with another value to
 * show which pixels were touched.
 */
#include "platform/text_service.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <vector>

#include "platform/qt/qt_text_service.h"

namespace {

// Lets unique_ptr hand a font back to the service that created it, instead of calling delete.
struct FontDeleter {
    void operator()(platform::TextFont* font) const { platform::text_service().destroy_font(font); }
};
using FontPtr = std::unique_ptr<platform::TextFont, FontDeleter>;

// The braces build the service's font request in the field order face, height, weight, style. A
// null result from create_font gives an empty FontPtr, which the tests' ASSERT_TRUE catches.
FontPtr make_font(const char* face, int32_t height, int32_t weight = platform::TEXT_WEIGHT_NORMAL, uint32_t style = 0) {
    return FontPtr(platform::text_service().create_font({face, height, weight, style}));
}

// A small 24-bit top-down buffer, pre-filled so that untouched pixels show.
struct Canvas {
    int32_t width, height, stride;
    std::vector<uint8_t> pixels;
    // Each row is padded to a multiple of 4 bytes. For a width of 5, a row needs 15 bytes, and (15
    // + 3) / 4 * 4 gives a stride of 16.
    Canvas(int32_t w, int32_t h, uint8_t fill) : width(w), height(h), stride((w * 3 + 3) / 4 * 4), pixels(size_t(stride) * h, fill) {}
    platform::TextTarget target() { return {pixels.data(), width, height, stride}; }
    // Rows run top-down, so pixel (x, y) starts at byte y × stride + 3x, and its three channel
    // bytes follow.
    const uint8_t* at(int32_t x, int32_t y) const { return &pixels[size_t(y) * stride + size_t(x) * 3]; }
    int max_in(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {  // brightest byte in [x0,x1) x [y0,y1)
        int best = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                for (int b = 0; b < 3; ++b) best = std::max(best, int(at(x, y)[b]));
        return best;
    }
};

TEST(TextService, ArialResolvesToLiberationSansAtTheRequestedEmHeight) {
    // A height of -80 requests an 80-pixel em, so the resolved pixel size must be exactly 80 even
    // though the family is substituted.
    FontPtr font = make_font("Arial", -80);
    ASSERT_TRUE(font);
    QFontInfo info(platform::qt::qfont_of(font.get()));
    EXPECT_EQ(info.family(), "Liberation Sans");
    EXPECT_EQ(info.pixelSize(), 80);
}

TEST(TextService, PositiveHeightAsksForTheCellHeight) {
    FontPtr font = make_font("Liberation Sans", 30);
    ASSERT_TRUE(font);
    // Allows one pixel of rounding between the requested cell height and the measured height.
    EXPECT_NEAR(platform::text_service().measure_text(font.get(), "Hg").height, 30, 1);
}

TEST(TextService, DrawingDefaultFontIsBoldWithASixteenPixelCell) {
    platform::TextService& service = platform::text_service();
    // The system font is not wrapped in FontPtr: it is shared, and each call returns the same
    // pointer.
    platform::TextFont* font = service.system_font();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(service.system_font(), font);  // one shared font
    EXPECT_TRUE(platform::qt::qfont_of(font).bold());
    EXPECT_EQ(service.measure_text(font, "Hg").height, 16);
}

TEST(TextService, MeasuresAdvanceWidthAndCellHeight) {
    platform::TextService& service = platform::text_service();
    FontPtr font = make_font("Liberation Sans", -20);
    platform::TextExtent one = service.measure_text(font.get(), "W");
    platform::TextExtent two = service.measure_text(font.get(), "WW");
    platform::TextExtent empty = service.measure_text(font.get(), "");
    EXPECT_GT(one.width, 10);
    // Width must add up exactly across repeated glyphs. An empty string has zero width but still
    // reports the full cell height, and a null string measures as width 0.
    EXPECT_EQ(two.width, 2 * one.width);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, one.height);
    EXPECT_EQ(service.measure_text(font.get(), nullptr).width, 0);
    // UTF-8: an umlaut is one glyph, as wide as its base letter in this face.
    EXPECT_EQ(service.measure_text(font.get(), "\xc3\xa4").width, service.measure_text(font.get(), "a").width);
}

TEST(TextService, RendersWhiteGlyphsOnABlackCellAndLeavesTheRestAlone) {
    platform::TextService& service = platform::text_service();
    FontPtr font = make_font("Liberation Sans", -20);
    platform::TextExtent extent = service.measure_text(font.get(), "IL");
    // A margin of five pixels on every side, filled with 0x40, separates the cell from the
    // surroundings that must stay untouched.
    Canvas canvas(extent.width + 10, extent.height + 10, 0x40);
    // The arguments after the text are the x and y of the cell's top-left corner and a rotation of
    // 0 degrees. The call returns true when the target is usable.
    ASSERT_TRUE(service.render_text(font.get(), "IL", 5, 5, 0, canvas.target()));
    EXPECT_EQ(canvas.max_in(5, 5, 5 + extent.width, 5 + extent.height), 255);  // full coverage inside glyphs
    // Cell corners are black background: "I" has left bearing, the descent is empty.
    EXPECT_EQ(canvas.at(5, 5)[0], 0);
    EXPECT_EQ(canvas.at(5 + extent.width - 1, 5 + extent.height - 1)[2], 0);
    // Outside the cell nothing changed.
    EXPECT_EQ(canvas.at(4, 5)[0], 0x40);
    EXPECT_EQ(canvas.at(5, 4)[1], 0x40);
    EXPECT_EQ(canvas.at(5 + extent.width, 5)[2], 0x40);
    EXPECT_EQ(canvas.at(5, 5 + extent.height)[0], 0x40);
}

TEST(TextService, RenderingIsClippedToTheTarget) {
    platform::TextService& service = platform::text_service();
    FontPtr font = make_font("Liberation Sans", -40);
    Canvas canvas(8, 8, 0x40);
    // Text placed wholly off the canvas, before its top-left corner or far past its bottom-right
    // one, still succeeds: clipping drops pixels and is not an error.
    EXPECT_TRUE(service.render_text(font.get(), "MMMM", -20, -20, 0, canvas.target()));
    EXPECT_TRUE(service.render_text(font.get(), "MMMM", 100, 100, 0, canvas.target()));
    // Only an unusable target fails. That means a null pixel pointer, or a 12-byte stride when one
    // row of 8 pixels needs 8 × 3 = 24 bytes.
    EXPECT_FALSE(service.render_text(font.get(), "M", 0, 0, 0, {nullptr, 8, 8, 24}));
    EXPECT_FALSE(service.render_text(font.get(), "M", 0, 0, 0, {canvas.pixels.data(), 8, 8, 12}));  // stride too small
}

TEST(TextService, RotatedTextRunsUpwardsFromItsOrigin) {
    platform::TextService& service = platform::text_service();
    FontPtr font = make_font("Liberation Sans", -20);
    platform::TextExtent extent = service.measure_text(font.get(), "MMM");
    // The side leaves room for the cell in either orientation, with 2 pixels of margin.
    int32_t side = extent.width + extent.height + 4;
    Canvas canvas(side, side, 0);
    // 90 degrees counter-clockwise about (2, side - 2): the cell occupies
    // columns 2 .. 2 + cell height and rows above side - 2.
    ASSERT_TRUE(service.render_text(font.get(), "MMM", 2, side - 2, 90, canvas.target()));
    // After the turn, the cell's width runs up the rows from side - 2, and its height runs across
    // the columns from 2. Some pixel in that area must be full white.
    EXPECT_EQ(canvas.max_in(2, side - 2 - extent.width, 2 + extent.height, side - 2), 255);
    // Every column right of the turned cell, after one pixel of slack, stays at the canvas fill of
    // 0.
    EXPECT_EQ(canvas.max_in(2 + extent.height + 1, 0, side, side), 0);
}

TEST(TextService, StyleBitsReachTheFont) {
    FontPtr plain = make_font("Liberation Sans", -20);
    // Bold weight plus every style bit. Proof quality must show up as Qt's PreferQuality strategy.
    FontPtr styled = make_font("Liberation Sans", -20, platform::TEXT_WEIGHT_BOLD,
                               platform::TEXT_STYLE_ITALIC | platform::TEXT_STYLE_UNDERLINE | platform::TEXT_STYLE_STRIKEOUT |
                                   platform::TEXT_STYLE_PROOF_QUALITY);
    const QFont& a = platform::qt::qfont_of(plain.get());
    const QFont& b = platform::qt::qfont_of(styled.get());
    EXPECT_FALSE(a.bold() || a.italic() || a.underline() || a.strikeOut());
    EXPECT_TRUE(b.bold() && b.italic() && b.underline() && b.strikeOut());
    EXPECT_TRUE(b.styleStrategy() & QFont::PreferQuality);
    // font_is_italic reports the italic style the font was created with.
    EXPECT_FALSE(platform::text_service().font_is_italic(plain.get()));
    EXPECT_TRUE(platform::text_service().font_is_italic(styled.get()));
}

}  // namespace
