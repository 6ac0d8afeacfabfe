// Image blits and resampling.
#include "tests/graphics/graphics_support.h"

namespace {
using Rows = std::vector<std::string>;

// Each blit puts the 4 x 5 letter at an offset that crosses an edge. Only the overlap is copied
// and nothing wraps. At (1, 0) the letter's fifth row falls below the 4-row canvas. At (-1, -2)
// its first column and top two rows are lost. At (4, 2) only its top-left 2 x 2 corner lands, in
// the canvas's bottom-right corner.
TEST_F(RuntimeTest, Blit24IsPixelExactWithClippingOnEverySide) {
    Bitmap letter(4, 5, 24);
    paint(letter.get(), letter_f());
    Canvas canvas(6, 4);
    raster_blit(canvas.r(), letter.get(), 1, 0, 255, BLIT_IGNORE_SOURCE_ALPHA);
    EXPECT_EQ(picture(canvas.pixels()), (Rows{".####.", ".#bbb.", ".###b.", ".#bbb."}));
    Canvas corner(6, 4);
    raster_blit(corner.r(), letter.get(), -1, -2, 255, BLIT_IGNORE_SOURCE_ALPHA);
    raster_blit(corner.r(), letter.get(), 4, 2, 255, BLIT_IGNORE_SOURCE_ALPHA);
    EXPECT_EQ(picture(corner.pixels()), (Rows{"##b...", "bbb...", "bbb.##", "....#b"}));
}

// The source's alpha bytes are all 0, yet BLIT_IGNORE_SOURCE_ALPHA copies its colours as if they
// were opaque. On the 32-bit target the destination's own alpha is left as it was.
TEST_F(RuntimeTest, Blit32WithoutSourceAlphaCopiesColourOnlyOnBothDepths) {
    Bitmap letter(4, 5, 32);
    paint(letter.get(), letter_f());  // alpha bytes stay 0
    Canvas flat(4, 5), deep(4, 5, 32);
    // Black with alpha 200, so the last check can tell whether the blit wrote the alpha byte.
    fill_rgb(deep.pixels(), 0, 200);
    raster_blit(flat.r(), letter.get(), 0, 0, 255, BLIT_IGNORE_SOURCE_ALPHA);
    raster_blit(deep.r(), letter.get(), 0, 0, 255, BLIT_IGNORE_SOURCE_ALPHA);
    EXPECT_EQ(picture(flat.pixels()), letter_f());
    EXPECT_EQ(picture(deep.pixels()), letter_f());
    EXPECT_EQ(alpha_at(deep.pixels(), 0, 0), 200);
}

// A 3 x 1 source: opaque red, half-transparent red, transparent red.
void alpha_row(PixelBuffer* b) {
    set_rgb(b, 0, 0, RED, 255);
    set_rgb(b, 1, 0, RED, 128);
    set_rgb(b, 2, 0, RED, 0);
}

// With BLIT_USE_SOURCE_ALPHA each source pixel mixes into blue by its own alpha: 255 gives red,
// 128 gives the half mix, and 0 leaves blue. On the 32-bit target the blended pixel's alpha stays
// at the destination's 255.
TEST_F(RuntimeTest, Blit32WithSourceAlphaBlendsByIt) {
    Bitmap source(3, 1, 32);
    alpha_row(source.get());
    Canvas flat(3, 1);
    fill_rgb(flat.pixels(), BLUE);
    raster_blit(flat.r(), source.get(), 0, 0, 255, BLIT_USE_SOURCE_ALPHA);
    EXPECT_EQ(rgb_at(flat.pixels(), 0, 0), RED);
    EXPECT_EQ(rgb_at(flat.pixels(), 1, 0), 0x7F0080u);  // red 255 * 128 / 255, blue 255 * 127 / 255
    EXPECT_EQ(rgb_at(flat.pixels(), 2, 0), BLUE);
    Canvas deep(3, 1, 32);
    fill_rgb(deep.pixels(), BLUE, 255);
    raster_blit(deep.r(), source.get(), 0, 0, 255, BLIT_USE_SOURCE_ALPHA);
    EXPECT_EQ(rgb_at(deep.pixels(), 1, 0), 0x7F0080u);
    EXPECT_EQ(alpha_at(deep.pixels(), 1, 0), 255);
    EXPECT_EQ(rgb_at(deep.pixels(), 2, 0), BLUE);
    // Opacity scales the source alpha: 128 * 128 / 255 = 64.
    Canvas faded(3, 1);
    fill_rgb(faded.pixels(), BLUE);
    // At opacity 128, pixel 0's alpha of 255 acts as 128, so it blends like pixel 1 did at full
    // opacity. Pixel 1's 128 drops to 64, giving red 255 * 64 / 255 = 64 (0x40) and blue 255 * 191
    // / 255 = 191 (0xBF).
    raster_blit(faded.r(), source.get(), 0, 0, 128, BLIT_USE_SOURCE_ALPHA);
    EXPECT_EQ(rgb_at(faded.pixels(), 0, 0), 0x7F0080u);
    EXPECT_EQ(rgb_at(faded.pixels(), 1, 0), 0xBF0040u);
}

// One constant opacity, and the colour a red pixel blitted over blue must give with it.
struct OpacityCase {
    int32_t opacity;
    uint32_t expected;
};

TEST_F(RuntimeTest, Blit24WithConstantOpacity) {
    Bitmap source(1, 1, 24);
    set_rgb(source.get(), 0, 0, RED);
    // Opacity 128 gives the same half mix as source alpha 128. The expectations treat -5 like 0
    // (blue stays) and 999 like 255 (red replaces), so out-of-range opacities behave as if clamped
    // to 0..255.
    for (const OpacityCase& c : {OpacityCase{255, RED}, OpacityCase{0, BLUE}, OpacityCase{128, 0x7F0080u},
                                 OpacityCase{-5, BLUE}, OpacityCase{999, RED}}) {
        // Both target depths must give the same colour for each opacity.
        for (int32_t depth : {24, 32}) {
            Canvas canvas(1, 1, depth);
            fill_rgb(canvas.pixels(), BLUE);
            raster_blit(canvas.r(), source.get(), 0, 0, c.opacity, BLIT_IGNORE_SOURCE_ALPHA);
            EXPECT_EQ(rgb_at(canvas.pixels(), 0, 0), c.expected) << c.opacity << " at " << depth;
        }
    }
}

// The target is blue with alpha 50, and pixel 1 of the source is red with alpha 128. All-channels
// mode copies both colour and alpha. Alpha-channel mode writes only the alpha, so the pixel stays
// blue. Blend-keep-alpha mixes the colour but keeps 50. XOR combines the two colours and keeps 50.
TEST_F(RuntimeTest, BlitModesOn32BitTargets) {
    Bitmap source(3, 1, 32);
    alpha_row(source.get());
    // Expected colour and alpha of source pixel 1's destination after a blit in the given mode.
    struct Case {
        uint32_t mode;
        uint32_t colour;  // of pixel 1
        int alpha;        // of pixel 1
    };
    // Blend under alpha 50: red (255 * 128 * 255) / (128 * 255 + 50 * 127) = 213, blue 41.
    for (const Case& c : {Case{MODE_ALL_CHANNELS, RED, 128}, Case{MODE_ALPHA_CHANNEL, BLUE, 128},
                          Case{MODE_BLEND_KEEP_ALPHA, 0x2900D5u, 50}, Case{MODE_XOR, RED | BLUE, 50}}) {
        Canvas canvas(3, 1, 32);
        fill_rgb(canvas.pixels(), BLUE, 50);
        raster_set_mode(canvas.r(), c.mode);
        raster_blit(canvas.r(), source.get(), 0, 0, 255, BLIT_USE_SOURCE_ALPHA);
        EXPECT_EQ(rgb_at(canvas.pixels(), 1, 0), c.colour) << c.mode;
        EXPECT_EQ(alpha_at(canvas.pixels(), 1, 0), c.alpha) << c.mode;
    }
    // The canvas is 1 x 1, so the 3 x 1 source is clipped to its first pixel. With no alpha byte
    // to write, alpha-channel mode leaves the pixel black.
    Canvas flat(1, 1);
    raster_set_mode(flat.r(), MODE_ALPHA_CHANNEL);
    raster_blit(flat.r(), source.get(), 0, 0, 255, BLIT_USE_SOURCE_ALPHA);
    EXPECT_EQ(rgb_at(flat.pixels(), 0, 0), 0u);
}

// A uniform opaque 3 x 2 source is scaled up, down, to mixed sizes and to its own size. Every
// output pixel must still be exactly 0x336699 with alpha 255, so any rounding drift or edge loss
// in the filter would show as a changed channel.
TEST_F(RuntimeTest, ResamplingKeepsAUniformPictureUniform) {
    Bitmap source(3, 2, 32);
    fill_rgb(source.get(), 0x336699, 255);
    for (auto [w, h] : {std::pair{7, 5}, std::pair{2, 1}, std::pair{1, 9}, std::pair{3, 2}}) {
        // Each result is a new image handle that this loop owns and destroys at the end of the
        // body.
        ImageHandle scaled = resample_pixels(source.get(), w, h);
        const PixelBuffer* p = image_pixels(scaled);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, w);
        EXPECT_EQ(p->height, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                EXPECT_EQ(rgb_at(p, x, y), 0x336699u) << w << "x" << h << " at " << x << "," << y;
                EXPECT_EQ(alpha_at(p, x, y), 255);
            }
        destroy_bitmap(scaled);
    }
}

// The left pixel is opaque black and the right one is transparent black. After the 4x stretch the
// left end must stay dark and opaque. The right end must come out light and nearly transparent, so
// transparent pixels are weighted as white, not black. The last check shows the source pixel
// itself still holds 0.
TEST_F(RuntimeTest, ResamplingTreatsTransparentPixelsAsWhiteWithoutChangingTheSource) {
    Bitmap source(2, 1, 32);
    set_rgb(source.get(), 0, 0, 0, 255);  // opaque black
    set_rgb(source.get(), 1, 0, 0, 0);    // transparent black
    ImageHandle scaled = resample_pixels(source.get(), 8, 1);
    const PixelBuffer* p = image_pixels(scaled);
    ASSERT_NE(p, nullptr);
    // Thresholds instead of exact values leave room for the filter's overshoot and rounding near
    // the ends.
    EXPECT_LT(rgb_at(p, 0, 0) & 0xFF, 16u);
    EXPECT_GT(alpha_at(p, 0, 0), 240);
    EXPECT_GT(rgb_at(p, 7, 0) & 0xFF, 240u);  // the transparent side is white, not black
    EXPECT_LT(alpha_at(p, 7, 0), 16);
    EXPECT_EQ(rgb_at(source.get(), 1, 0), 0u);
    destroy_bitmap(scaled);
}

// scaled_copy keeps the 24-bit depth, and at the source's own size it reproduces the letter
// exactly. At double size, output (0, 9) comes from source row 4, column 0, which is part of the
// stem.
TEST_F(RuntimeTest, ScaledCopies) {
    Bitmap letter(4, 5, 24);
    paint(letter.get(), letter_f());
    ImageHandle same = scaled_copy(letter.get(), 4, 5);
    EXPECT_EQ(picture(image_pixels(same)), letter_f());
    EXPECT_EQ(image_pixels(same)->depth, 24);
    ImageHandle larger = scaled_copy(letter.get(), 8, 10);
    EXPECT_EQ(image_pixels(larger)->depth, 24);
    EXPECT_EQ(rgb_at(image_pixels(larger), 0, 9), RED);   // the F's stem, bottom left
    EXPECT_EQ(rgb_at(image_pixels(larger), 7, 9), BLUE);  // bottom right is background
    // resample_pixels rejects the 24-bit source with a 0 handle, while scaled_copy above accepts
    // the same bitmap.
    EXPECT_EQ(resample_pixels(letter.get(), 8, 10), 0u);  // the cubic resampler takes 32-bit sources
    // A zero width also gives the 0 handle.
    EXPECT_EQ(scaled_copy(letter.get(), 0, 10), 0u);
    destroy_bitmap(same);
    destroy_bitmap(larger);
}

// A 1-bit mask and a null buffer are both refused. A 32-bit buffer attaches and fills in the
// format flags and a step of 4 bytes per pixel.
TEST_F(RuntimeTest, AttachAcceptsOnly24And32BitBuffers) {
    RasterState raster;
    Bitmap mask(8, 8, 1);
    EXPECT_FALSE(raster_attach(&raster, mask.get()));
    EXPECT_FALSE(raster_attach(&raster, nullptr));
    Bitmap deep(2, 2, 32);
    ASSERT_TRUE(raster_attach(&raster, deep.get()));
    EXPECT_EQ(raster.format_flags, RASTER_FORMAT_IMAGE | RASTER_FORMAT_32);
    EXPECT_EQ(raster.bytes_per_pixel, 4);
}
}  // namespace
