// Drawing modes: what each writer family does to 24- and 32-bit pixels.
#include "tests/graphics/graphics_support.h"

namespace {
// One pixel drawn with a mode and colour over a given destination.
struct ModeCase {
    const char* name;
    int32_t depth;
    uint32_t mode;
    uint32_t colour;       // 0xAABBGGRR
    uint32_t destination;  // 0x00BBGGRR
    int destination_alpha; // 32-bit only
    uint32_t expected;
    int expected_alpha;
};

// Fixture for the per-mode table. Each case is one pixel drawn over a known destination.
class RasterMode : public RuntimeTest, public ::testing::WithParamInterface<ModeCase> {};

// Only pixel 0 of the two is boxed, so the neighbour check catches a writer that spills past its
// run.
TEST_P(RasterMode, WritesThePixelAsItsFamilySays) {
    const ModeCase& c = GetParam();
    Canvas canvas(2, 1, c.depth);
    fill_rgb(canvas.pixels(), c.destination, c.depth == 32 ? c.destination_alpha : -1);
    raster_set_mode(canvas.r(), c.mode);
    raster_apply_colour(canvas.r(), c.colour);
    raster_box(canvas.r(), 0, 0, 1, 1);
    EXPECT_EQ(rgb_at(canvas.pixels(), 0, 0), c.expected);
    if (c.depth == 32) {
        EXPECT_EQ(alpha_at(canvas.pixels(), 0, 0), c.expected_alpha);
    }
    EXPECT_EQ(rgb_at(canvas.pixels(), 1, 0), c.destination);  // the neighbour is untouched
}

// Worked cases follow. For XOR: 0xFF00F0 ^ 0x0F0F0F gives 0xF00FFF, and the colour's alpha byte
// plays no part. Copy on 32 bits keeps the destination alpha 77, while all-channels stores the
// colour's 0x10. In XOR over 32 bits, 0xFF ^ 0xFF clears red and the alpha 9 stays. Blending onto
// alpha 0 yields the raw colour with its alpha 64 (0x40). Any blend with source alpha 0 leaves
// both colour and alpha untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterMode,
    ::testing::Values(
        ModeCase{"copy24", 24, 0, 0xFF102030, 0x445566, 0, 0x102030, 0},
        ModeCase{"transparent24_is_copy", 24, MODE_TRANSPARENT, 0x00102030, 0x445566, 0, 0x102030, 0},
        ModeCase{"xor24", 24, MODE_XOR, 0x00FF00F0, 0x0F0F0F, 0, 0xF00FFF, 0},
        ModeCase{"blend24_alpha0_leaves_it", 24, MODE_BLEND, 0x00FFFFFF, 0x445566, 0, 0x445566, 0},
        ModeCase{"blend24_alpha255_stores_it", 24, MODE_BLEND, 0xFF102030, 0x445566, 0, 0x102030, 0},
        // red: (200 * 127 + 255 * 128) / 255 = 227
        ModeCase{"blend24_half", 24, MODE_BLEND_KEEP_ALPHA, 0x800000FF, 0x0000C8, 0, 0x0000E3, 0},
        ModeCase{"alpha_channel24_draws_nothing", 24, MODE_ALPHA_CHANNEL, 0xFF102030, 0x445566, 0, 0x445566, 0},
        ModeCase{"all_channels24_is_copy", 24, MODE_ALL_CHANNELS, 0x80102030, 0x445566, 0, 0x102030, 0},
        ModeCase{"copy32_keeps_alpha", 32, 0, 0x10102030, 0x445566, 77, 0x102030, 77},
        ModeCase{"all_channels32", 32, MODE_ALL_CHANNELS, 0x10102030, 0x445566, 77, 0x102030, 0x10},
        ModeCase{"all_channels_wins_over_blend", 32, MODE_ALL_CHANNELS | MODE_BLEND, 0x10102030, 0x445566, 77, 0x102030, 0x10},
        ModeCase{"alpha_channel32", 32, MODE_ALPHA_CHANNEL, 0x40102030, 0x445566, 77, 0x445566, 0x40},
        ModeCase{"xor32_keeps_alpha", 32, MODE_XOR, 0xFF0000FF, 0x0000FF, 9, 0x000000, 9},
        // d = (100 * 191 * 128 + 200 * 64 * 255) / (64 * 255 + 128 * 191) = 140; da = (128 * 191 + 64 * 255) / 255 = 159
        ModeCase{"blend32", 32, MODE_BLEND, 0x400000C8, 0x000064, 128, 0x00008C, 159},
        ModeCase{"blend32_keep_alpha", 32, MODE_BLEND_KEEP_ALPHA, 0x400000C8, 0x000064, 128, 0x00008C, 128},
        ModeCase{"blend32_over_transparent_takes_the_colour", 32, MODE_BLEND, 0x400000C8, 0x000064, 0, 0x0000C8, 64},
        ModeCase{"blend32_alpha0_leaves_it", 32, MODE_BLEND, 0x000000C8, 0x000064, 128, 0x000064, 128}),
    [](const auto& info) { return std::string(info.param.name); });

// XORing the same colour twice gives back every original pixel, whatever its colour.
TEST_F(RuntimeTest, XorTwiceRestoresEveryPixel) {
    Canvas canvas(5, 4);
    paint(canvas.pixels(), {"#b#b#", "wwwww", "gggg#", "....."});
    const auto before = picture(canvas.pixels());
    raster_set_mode(canvas.r(), MODE_XOR);
    raster_apply_colour(canvas.r(), 0x5A3C7E);
    raster_box(canvas.r(), 0, 0, 5, 4);
    EXPECT_NE(picture(canvas.pixels()), before);
    raster_box(canvas.r(), 0, 0, 5, 4);
    EXPECT_EQ(picture(canvas.pixels()), before);
}

// Switching back to mode 0 must give full red again, not the premultiplied 255 * 128 / 255 = 128.
// The applied colour is therefore kept apart from the blend-ready channels.
TEST_F(RuntimeTest, ModeChangeKeepsTheAppliedColour) {
    Canvas canvas(2, 1, 32);
    raster_apply_colour(canvas.r(), 0x800000FF);
    raster_set_mode(canvas.r(), MODE_BLEND);  // channels now premultiplied by alpha 128
    raster_box(canvas.r(), 0, 0, 1, 1);       // over alpha 0: the raw colour
    raster_set_mode(canvas.r(), 0);           // back to plain values
    raster_box(canvas.r(), 1, 0, 1, 1);
    EXPECT_EQ(rgb_at(canvas.pixels(), 0, 0), RED);
    EXPECT_EQ(rgb_at(canvas.pixels(), 1, 0), RED);
}

// In mode 0 the read drops the alpha byte. In each listed mode, a 32-bit image returns its alpha
// in the top byte, while a 24-bit image never has any. Reads outside the image return 0.
TEST_F(RuntimeTest, ReadPixelGivesAlphaOnlyInTheAlphaModesOf32BitImages) {
    Canvas deep(1, 1, 32), flat(1, 1, 24);
    set_rgb(deep.pixels(), 0, 0, 0x123456, 0x80);
    set_rgb(flat.pixels(), 0, 0, 0x123456);
    EXPECT_EQ(raster_read_pixel(deep.r(), 0, 0), 0x00123456u);
    for (uint32_t mode : {MODE_ALPHA_CHANNEL, MODE_BLEND, MODE_BLEND_KEEP_ALPHA, MODE_CUSTOM, MODE_ALL_CHANNELS}) {
        raster_set_mode(deep.r(), mode);
        raster_set_mode(flat.r(), mode);
        EXPECT_EQ(raster_read_pixel(deep.r(), 0, 0), 0x80123456u) << mode;
        EXPECT_EQ(raster_read_pixel(flat.r(), 0, 0), 0x00123456u) << mode;
    }
    EXPECT_EQ(raster_read_pixel(deep.r(), 1, 0), 0u);
    EXPECT_EQ(raster_read_pixel(deep.r(), 0, -1), 0u);
}

// plot_colour draws in its own colour without replacing the applied one, so the next plot is red.
// A plot at x = 3 on a 3-wide canvas changes nothing.
TEST_F(RuntimeTest, PlotColourDrawsOnePixelAndKeepsTheAppliedColour) {
    Canvas canvas(3, 1);
    raster_apply_colour(canvas.r(), RED);
    raster_plot_colour(canvas.r(), 1, 0, BLUE);
    raster_plot(canvas.r(), 2, 0);
    raster_plot(canvas.r(), 3, 0);  // outside
    EXPECT_EQ(picture(canvas.pixels()), (std::vector<std::string>{".b#"}));
}

// Maps column x to x / *context, so with 4 the columns 0..4 give 0, 0.25, 0.5, 0.75 and 1.
double across(void* context, int32_t x, int32_t) { return x / *static_cast<double*>(context); }

// The value 0 takes the back colour and 1 the front, with a straight mix in between: column 2 at
// 0.5 gives red 100 (0x64). After the green stop, column 1 at 0.25 is half-way from black to green
// (green 100), and column 3 at 0.75 is half-way from green to red (0x006464).
TEST_F(RuntimeTest, GradientRunsFromTheBackgroundToTheFrontColour) {
    Canvas canvas(5, 1);
    double last_column = 4;
    raster_set_gradient_function(canvas.r(), across, &last_column);
    raster_set_gradient_colours(canvas.r(), 0x0000C8, 0x000000);  // front red 200, back black
    raster_set_mode(canvas.r(), MODE_GRADIENT);
    raster_hrun(canvas.r(), 0, 0, 5);
    EXPECT_EQ(rgb_at(canvas.pixels(), 0, 0), 0x000000u);
    EXPECT_EQ(rgb_at(canvas.pixels(), 2, 0), 0x000064u);
    EXPECT_EQ(rgb_at(canvas.pixels(), 4, 0), 0x0000C8u);
    // A stop at 0.5 (green) splits the way in two straight pieces.
    raster_add_gradient_stop(canvas.r(), 0.5, 0x00C800);
    raster_hrun(canvas.r(), 0, 0, 5);
    EXPECT_EQ(rgb_at(canvas.pixels(), 1, 0), 0x006400u);
    EXPECT_EQ(rgb_at(canvas.pixels(), 2, 0), 0x00C800u);
    EXPECT_EQ(rgb_at(canvas.pixels(), 3, 0), 0x006464u);
    EXPECT_EQ(rgb_at(canvas.pixels(), 4, 0), 0x0000C8u);
}

// With no function set, the vertical run of one pixel takes the front colour, blue.
TEST_F(RuntimeTest, GradientWithoutAFunctionIsTheFrontColour) {
    Canvas canvas(2, 1);
    raster_set_gradient_colours(canvas.r(), BLUE, RED);
    raster_set_mode(canvas.r(), MODE_GRADIENT);
    raster_vrun(canvas.r(), 1, 0, 1);
    EXPECT_EQ(picture(canvas.pixels()), (std::vector<std::string>{".b"}));
}

// Ignores the applied colour. Column 0 keeps the destination, and any other column gets the
// destination with its red and blue bytes swapped.
uint32_t swap_red_and_blue(int32_t x, int32_t, uint32_t, uint32_t destination) {
    return x == 0 ? destination : ((destination & 0xFF) << 16) | (destination & 0xFF00) | ((destination >> 16) & 0xFF);
}

// Without a function, custom mode leaves the red row as it was even though green is applied. With
// swap_red_and_blue, columns 1 and 2 turn blue while column 0 stays red.
TEST_F(RuntimeTest, CustomFunctionDecidesEachPixelAndTheDefaultChangesNothing) {
    Canvas canvas(3, 1);
    fill_rgb(canvas.pixels(), RED);
    raster_set_mode(canvas.r(), MODE_CUSTOM);
    raster_apply_colour(canvas.r(), GREEN);
    raster_hrun(canvas.r(), 0, 0, 3);
    EXPECT_EQ(picture(canvas.pixels()), (std::vector<std::string>{"###"}));
    raster_set_custom_function(canvas.r(), swap_red_and_blue);
    raster_hrun(canvas.r(), 0, 0, 3);
    EXPECT_EQ(picture(canvas.pixels()), (std::vector<std::string>{"#bb"}));
}
}  // namespace
