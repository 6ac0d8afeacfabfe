// Drawing into images: the image output of drawing sessions, checked pixel
// by pixel on small pictures.
#include <gtest/gtest.h>

#include <vector>

#include "assets/assets.h"
#include "platform/text_service.h"
#include "runtime/graphics/drawing.h"
#include "runtime/runtime.h"

namespace {

// Draws into real images through image_canvas sessions and checks the pixels that result. Colours
// are written 0x00BBGGRR with red in the low byte, and pixel() converts stored pixels to that
// form. begin_on creates the image, begins drawing on it, fills it and sets the drawing mode. Each
// test ends drawing before it reads pixels. Expected text extents come from the platform text
// service's system font, whose cells here are 16 rows tall.
constexpr int32_t RED = 0x0000FF, WHITE = 0xFFFFFF, BLACK = 0;

// 0x00BBGGRR of pixel (x, y) of a live 24- or 32-bit image.
int32_t pixel(int32_t number, int32_t x, int32_t y) {
    const PixelBuffer* p = image_pixels(image_handle(number));
    // Rows are stored bottom-up, so y = 0 is the last stored row. Each pixel takes depth/8 bytes,
    // 3 or 4, with blue in byte 0, which is why at[0] goes to bits 16 to 23.
    const uint8_t* at = p->pixels + size_t(p->height - 1 - y) * p->row_stride + size_t(x) * (p->depth / 8);
    return at[2] | at[1] << 8 | at[0] << 16;
}
int32_t red_of(int32_t c) { return c & 0xFF; }
int32_t green_of(int32_t c) { return c >> 8 & 0xFF; }
int32_t blue_of(int32_t c) { return c >> 16 & 0xFF; }

int32_t system_text_width(const char* text) {
    platform::TextService& service = platform::text_service();
    return service.measure_text(service.system_font(), text).width;
}

class ImageCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { start_runtime(); }
    void TearDown() override { stop_runtime_no_exit(); }

    // Makes image `number` of w x h filled with `colour` and begins drawing on it.
    void begin_on(int32_t number, int32_t w, int32_t h, int32_t colour, int32_t mode = 0) {
        ASSERT_NE(create_image(number, w, h), 0u);
        ASSERT_NE(begin_drawing(image_canvas(number)), 0);
        // The fill goes through the session, which also applies the fill colour as the current
        // colour.
        fill_box(0, 0, w, h, colour);
        set_drawing_mode(mode);
    }
};

TEST_F(ImageCanvasTest, OnlyLiveBitmapsGetACanvas) {
    // No image 77 exists, so there is nothing to draw into.
    EXPECT_EQ(image_canvas(77), nullptr);
    ASSERT_NE(load_image_from_memory(500, ASSET_LAMP_GREEN_OFF.bytes, ASSET_LAMP_GREEN_OFF.size), 0u);
    EXPECT_EQ(image_canvas(500), nullptr);  // an icon cannot be drawn into
    EXPECT_EQ(current_drawing(), nullptr);
}

TEST_F(ImageCanvasTest, StartFailsWhenTheImageWentOrWasMadeAnewMeanwhile) {
    ASSERT_NE(create_image(5, 4, 4), 0u);
    DrawingSession* session = image_canvas(5);
    ASSERT_NE(session, nullptr);
    // Re-creating number 5 replaces the pixels the session was built for, so its start fails and
    // nothing becomes current.
    ASSERT_NE(create_image(5, 8, 3), 0u);  // frees the pixels the session was made for
    EXPECT_EQ(begin_drawing(session), 0);
    EXPECT_EQ(current_drawing(), nullptr);
    session = image_canvas(5);
    ASSERT_NE(session, nullptr);
    free_image(5);
    EXPECT_EQ(begin_drawing(session), 0);
    EXPECT_EQ(current_drawing(), nullptr);
}

TEST_F(ImageCanvasTest, BoxesWithNegativeSizesExtendLeftAndUp) {
    begin_on(1, 12, 12, BLACK);
    // From x = 10 with width -5 the box covers columns 5 to 9 and does not include column 10; rows
    // work the same way.
    fill_box(10, 10, -5, -5, RED);
    end_drawing();
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x)
            EXPECT_EQ(pixel(1, x, y), (x >= 5 && x <= 9 && y >= 5 && y <= 9) ? RED : BLACK) << x << "," << y;
}

TEST_F(ImageCanvasTest, OpaqueTextPaintsItsCellInTheBackgroundColour) {
    begin_on(1, 80, 30, RED, 0);
    int32_t end = draw_text(2, 3, "Hi", WHITE);  // background: the fresh session's opaque black
    end_drawing();
    // draw_text returns x plus the text width measured in the system font.
    ASSERT_EQ(end, 2 + system_text_width("Hi"));
    int32_t lit = 0, dark = 0;
    for (int32_t y = 3; y < 3 + 16; ++y)
        for (int32_t x = 2; x < end; ++x) {
            int32_t c = pixel(1, x, y);
            // Every pixel in the cell must be grey, meaning a mix of white glyph and black
            // background, never the red fill.
            ASSERT_TRUE(red_of(c) == green_of(c) && green_of(c) == blue_of(c)) << x << "," << y;  // white over black only
            lit += c == WHITE, dark += c == BLACK;
        }
    EXPECT_GT(lit, 0);
    EXPECT_GT(dark, 0);
    // The cell spans x from 2 to end-1 and y from 3 to 18, so the pixels just outside it keep the
    // red fill.
    EXPECT_EQ(pixel(1, end, 3), RED);  // just right of the cell
    EXPECT_EQ(pixel(1, 2, 19), RED);   // just below it
    EXPECT_EQ(pixel(1, 1, 3), RED);    // just left of it
}

TEST_F(ImageCanvasTest, TransparentTextPaintsOnlyItsGlyphs) {
    begin_on(1, 80, 30, RED, MODE_TRANSPARENT);
    int32_t end = draw_text(2, 3, "Hi", WHITE);
    end_drawing();
    int32_t untouched = 0, lit = 0;
    for (int32_t y = 3; y < 3 + 16; ++y)
        for (int32_t x = 2; x < end; ++x) {
            int32_t c = pixel(1, x, y);
            // Blending white over red keeps red at 255 and moves green and blue together.
            ASSERT_EQ(red_of(c), 255) << x << "," << y;  // white over red keeps red full
            ASSERT_EQ(green_of(c), blue_of(c));
            untouched += c == RED, lit += c == WHITE;
        }
    EXPECT_GT(untouched, 0);
    EXPECT_GT(lit, 0);
}

TEST_F(ImageCanvasTest, TextStartingLeftOfTheImageShowsItsVisiblePart) {
    const char* text = "MWMW";
    begin_on(2, 100, 20, BLACK, MODE_TRANSPARENT);  // the whole text, for reference
    draw_text(0, 2, text, WHITE);
    end_drawing();
    begin_on(1, 40, 20, BLACK, MODE_TRANSPARENT);
    EXPECT_EQ(draw_text(-15, 2, text, WHITE), -15 + system_text_width(text));
    end_drawing();
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40 && x + 15 < 100; ++x) ASSERT_EQ(pixel(1, x, y), pixel(2, x + 15, y)) << x << "," << y;
}

TEST_F(ImageCanvasTest, TextRunningPastTheRightEdgeIsCut) {
    begin_on(1, 40, 20, BLACK, MODE_TRANSPARENT);
    const char* text = "a long line that does not fit";
    EXPECT_EQ(draw_text(30, 2, text, WHITE), 30 + system_text_width(text));
    // The return value is x plus the width even when no pixel of the text is visible.
    EXPECT_EQ(draw_text(-500, 2, text, WHITE), -500 + system_text_width(text));  // wholly left: nothing shows
    end_drawing();
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 30; ++x) ASSERT_EQ(pixel(1, x, y), BLACK) << x << "," << y;
}

TEST_F(ImageCanvasTest, ALargeFontGetsAMaskTallEnoughForItsDescenders) {
    ASSERT_NE(load_font(0, "Arial", 60), 0);
    begin_on(1, 100, 100, BLACK, MODE_TRANSPARENT);
    set_drawing_font(font_handle(0));
    draw_text(0, 0, "g", WHITE);
    end_drawing();
    int32_t lit_low = 0;  // the descender of "g" lies far below the 50 rows of a small mask
    // Rows 75 to 88 lie past the first 50 rows the comment above names, so lit pixels there can
    // only come from a mask at least that tall.
    for (int32_t y = 75; y < 89; ++y)
        for (int32_t x = 0; x < 60; ++x) lit_low += pixel(1, x, y) == WHITE;
    EXPECT_GT(lit_low, 0);
}

TEST_F(ImageCanvasTest, TextWidthAndHeightSlotsMeasureInTheSelectedFont) {
    begin_on(1, 10, 10, BLACK);
    DrawingSession* session = current_drawing();
    EXPECT_EQ(session->ops.text_width(session, "Hg"), system_text_width("Hg"));
    // The system font's text height is 16. Empty or null text measures 0 in both directions.
    EXPECT_EQ(session->ops.text_height(session, "Hg"), 16);
    EXPECT_EQ(session->ops.text_width(session, ""), 0);
    EXPECT_EQ(session->ops.text_height(session, nullptr), 0);
    FontHandle italic = load_font(3, "Arial", 40, FONT_ITALIC);
    set_drawing_font(italic);
    platform::TextFont* font = reinterpret_cast<platform::TextFont*>(italic);
    EXPECT_EQ(session->ops.text_width(session, "H"),
              platform::text_service().measure_text(font, "H").width + italic_overhang(italic));
    end_drawing();
}

TEST_F(ImageCanvasTest, RoundedBoxCornersFollowTheirLimitedRadii) {
    const struct {
        int32_t rx, ry;
        int32_t x, y;
        bool painted;
    } cases[] = {
        {10, 10, 0, 0, false},  {10, 10, 1, 1, false}, {10, 10, 5, 5, true},    {10, 10, 52, 50, true},
        {10, 10, 0, 50, true},  {80, 80, 0, 0, false}, {80, 80, 10, 10, false}, {80, 80, 52, 1, true},
        {80, 80, 1, 50, true},  {80, 80, 93, 89, false},
    };
    for (const auto& c : cases) {
        begin_on(1, 104, 100, BLACK);
        draw_rounded_box(0, 0, 104, 100, c.rx, c.ry, RED);
        end_drawing();
        EXPECT_EQ(pixel(1, c.x, c.y), c.painted ? RED : BLACK) << c.rx << " " << c.x << "," << c.y;
    }
}

TEST_F(ImageCanvasTest, AnIconIsBlendedThroughItsMaskAndAZeroSizeDrawsNothing) {
    ImageHandle lamp = load_image_from_memory(600, ASSET_LAMP_RED_OFF.bytes, ASSET_LAMP_RED_OFF.size);
    ASSERT_NE(lamp, 0u);
    begin_on(1, 20, 20, WHITE);
    draw_image(lamp, 2, 2);
    // A zero width and a negative height both draw nothing, so the white background stays as it is
    // outside the lamp.
    draw_image_scaled(lamp, 0, 0, 0, 20);
    draw_image_scaled(lamp, 0, 0, 20, -1);
    end_drawing();
    EXPECT_EQ(pixel(1, 2, 2), WHITE);             // transparent corner of the lamp
    EXPECT_EQ(pixel(1, 2 + 15, 2 + 15), WHITE);
    // The red "off" lamp's body 0x800000, read as RRGGBB, is red 128, which this test's 0x00BBGGRR
    // form writes as 0x000080.
    EXPECT_EQ(pixel(1, 2 + 7, 2 + 10), 0x000080);  // the body, (128, 0, 0)
    EXPECT_EQ(pixel(1, 2 + 7, 2 + 0), BLACK);      // the outline
    EXPECT_EQ(pixel(1, 0, 0), WHITE);
    EXPECT_EQ(pixel(1, 19, 19), WHITE);
}

TEST_F(ImageCanvasTest, GrabCopiesTheRectangleAndLeavesWhatLiesOutsideBlack) {
    begin_on(1, 10, 10, WHITE);
    draw_line(8, 8, 9, 9, RED);
    DrawingSession* session = current_drawing();
    // Grabbing into the number of the image being drawn on fails and returns 0.
    EXPECT_EQ(session->ops.grab_image(session, 1, 0, 0, 2, 2), 0u);  // not into its own image
    // A 4×4 grab from (8,8) runs past the 10×10 source, so only its top-left 2×2 comes from the
    // source and the rest of the new image is black.
    ASSERT_NE(session->ops.grab_image(session, 7, 8, 8, 4, 4), 0u);
    end_drawing();
    const ImageRecord* record = image_record(7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->width, 4);
    EXPECT_EQ(record->depth, 24);
    // The line from (8,8) to (9,9) lands on (0,0) and (1,1) of the grab; (1,0) is source pixel
    // (9,8), which is still white.
    EXPECT_EQ(pixel(7, 0, 0), RED);
    EXPECT_EQ(pixel(7, 1, 0), WHITE);
    EXPECT_EQ(pixel(7, 1, 1), RED);
    EXPECT_EQ(pixel(7, 2, 0), BLACK);
    EXPECT_EQ(pixel(7, 0, 2), BLACK);
    EXPECT_EQ(pixel(1, 0, 0), WHITE);  // the source is still there
}

TEST_F(ImageCanvasTest, RotatedTextRunsUpFromItsOrigin) {
    begin_on(1, 40, 60, BLACK, MODE_TRANSPARENT);
    DrawingSession* session = current_drawing();
    // rotated_text has no colour argument, so a zero-size fill is used to make white the current
    // colour.
    fill_box(0, 0, 0, 0, WHITE);  // applies white
    session->ops.rotated_text(session, 10, 55, "MMM", 450);  // 450 is 90 degrees
    end_drawing();
    int32_t lit_above = 0, lit_below = 0, lit_left = 0;
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            bool lit = pixel(1, x, y) != BLACK;
            // Rotated glyphs must appear above the baseline at y = 55, within about one 16-row
            // cell to the right of x = 10, and never below it or to its left.
            lit_above += lit && y < 55 && x >= 10 && x < 10 + 17;
            lit_below += lit && y > 56;
            lit_left += lit && x < 9;
        }
    EXPECT_GT(lit_above, 0);
    EXPECT_EQ(lit_below, 0);
    EXPECT_EQ(lit_left, 0);
}

}  // namespace
