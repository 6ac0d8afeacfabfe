/*
 * Tests the runtime's numbered font table: turning point sizes into pixel request heights, loading
 * a number with a face, size and style flags, replacing and freeing numbers, and the italic
 * overhang query. Each fixture test starts the runtime before it runs and stops it afterwards,
 * because the table only exists between those two calls. The height test is a plain function check
 * and needs no runtime. Fonts are inspected through the Qt font that stands behind each handle.
 */
#include "runtime/graphics/fonts.h"

// Before any Qt header: Qt's keyword macros would rename a registry field.
#include "runtime/base/registry.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include "platform/qt/qt_text_service.h"
#include "runtime/runtime.h"

namespace {

class FontsTest : public ::testing::Test {
protected:
    void SetUp() override { start_runtime(); }
    void TearDown() override { stop_runtime_no_exit(); }
};

// The tests treat a FontHandle as the platform font pointer, and read back the Qt font the text
// service keeps for it.
const QFont& qfont(FontHandle handle) { return platform::qt::qfont_of(reinterpret_cast<platform::TextFont*>(handle)); }

TEST(FontHeight, PointsBecomeNegativePixelHeightsAtNinetySixDpi) {
    const struct {
        int32_t points, height;
    } cases[] = {{60, -80}, {0, 0}, {8, -11}, {9, -12}, {1, -1}, {2, -3}, {12, -16}, {-60, 80}, {-8, 11}};
    for (const auto& c : cases) EXPECT_EQ(font_request_height(c.points), c.height) << c.points;
}

TEST_F(FontsTest, ArialAtSixtyPointsIsLiberationSansEightyPixelsHigh) {
    // By the height rule, 60 points ask for an 80-pixel em height, which is the pixel size checked
    // below.
    FontHandle handle = load_font(0, "Arial", 60);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(font_handle(0), handle);
    QFontInfo info(qfont(handle));
    EXPECT_EQ(info.family(), "Liberation Sans");
    EXPECT_EQ(info.pixelSize(), 80);
    EXPECT_FALSE(info.bold());
}

TEST_F(FontsTest, LoadingTheSameNumberAgainReplacesTheFont) {
    FontHandle first = load_font(0, "Arial", 60);
    // Loading number 0 again, with a new size and the bold flag, takes that number over. 12 points
    // map to 16 pixels.
    FontHandle second = load_font(0, "Arial", 12, FONT_BOLD);
    EXPECT_NE(second, 0);
    EXPECT_EQ(font_handle(0), second);
    EXPECT_EQ(QFontInfo(qfont(second)).pixelSize(), 16);
    (void)first;  // freed by the second load; AddressSanitizer sees a leak or double free
}

TEST_F(FontsTest, StyleFlagsBecomeFontAttributes) {
    const struct {
        int32_t style;
        bool bold, italic, underline, strike, quality;
    } cases[] = {
        {0, false, false, false, false, false},
        {FONT_BOLD | FONT_ITALIC, true, true, false, false, false},
        {FONT_HIGH_QUALITY, false, false, false, false, true},
        {FONT_UNDERLINE | FONT_STRIKEOUT, false, false, true, true, false},
        {0x01 | 0x02 | 0x40, false, false, false, false, false},  // other bits change nothing
    };
    for (const auto& c : cases) {
        // Each pass reloads number 1, so this reference is only used before the next load replaces
        // the font it refers to.
        const QFont& font = qfont(load_font(1, "Arial", 10, c.style));
        EXPECT_EQ(font.bold(), c.bold) << c.style;
        EXPECT_EQ(font.italic(), c.italic) << c.style;
        EXPECT_EQ(font.underline(), c.underline) << c.style;
        EXPECT_EQ(font.strikeOut(), c.strike) << c.style;
        EXPECT_EQ(bool(font.styleStrategy() & QFont::PreferQuality), c.quality) << c.style;
    }
}

TEST_F(FontsTest, FreeFontForgetsOneOrEveryFontAndIgnoresUnknownNumbers) {
    load_font(0, "Arial", 10);
    load_font(3, "Arial", 10);
    // With DYNAMIC_NUMBER the call returns the number it picked, which is below -1, rather than a
    // handle. That number is then used to look up the font.
    FontHandle dynamic = load_font(DYNAMIC_NUMBER, "Arial", 10);
    ASSERT_LT(dynamic, -1);  // a dynamic number
    EXPECT_NE(font_handle(int32_t(dynamic)), 0);
    // Number 7 was never loaded, so freeing it must change nothing.
    free_font(7);
    free_font(0);
    EXPECT_EQ(font_handle(0), 0);
    EXPECT_NE(font_handle(3), 0);
    // Freeing DYNAMIC_NUMBER drops the remaining fonts: both the fixed number 3 and the dynamic
    // one.
    free_font(DYNAMIC_NUMBER);
    EXPECT_EQ(font_handle(3), 0);
    EXPECT_EQ(font_handle(int32_t(dynamic)), 0);
    EXPECT_EQ(font_handle(99), 0);
}

TEST_F(FontsTest, ItalicOverhangIsZeroUprightAndPositiveWhenTheGlyphLeansOut) {
    EXPECT_EQ(italic_overhang(load_font(0, "Arial", 60)), 0);
    // The shared system font and the null handle 0 both report no overhang.
    EXPECT_EQ(italic_overhang(FONT_SYSTEM), 0);
    EXPECT_GT(italic_overhang(load_font(1, "Arial", 60, FONT_ITALIC)), 0);
    EXPECT_EQ(italic_overhang(0), 0);
}

TEST_F(FontsTest, FontsLeftAtStopAreFreedAndNumbersStartEmptyAgain) {
    load_font(0, "Arial", 60);
    stop_runtime_no_exit();
    start_runtime();
    EXPECT_EQ(font_handle(0), 0);
}

}  // namespace
