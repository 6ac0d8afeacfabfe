// Boxes, runs and lines: pixel-exact pictures on small images.
#include "tests/graphics/graphics_support.h"

namespace {
using Rows = std::vector<std::string>;

// A box's position, size and mode, and the picture it must leave on a black 6 x 4 canvas.
struct BoxCase {
    const char* name;
    int32_t x, y, w, h;
    uint32_t mode;
    Rows expected;
};

class RasterBox : public RuntimeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(RasterBox, CoversExactlyItsPixels) {
    const BoxCase& c = GetParam();
    Canvas canvas(6, 4);
    raster_set_mode(canvas.r(), c.mode);
    raster_apply_colour(canvas.r(), RED);
    raster_box(canvas.r(), c.x, c.y, c.w, c.h);
    EXPECT_EQ(picture(canvas.pixels()), c.expected);
}

// Negative sizes reach back from x - 1 and y - 1, so (4, 3, -3, -2) covers the same cells as (1,
// 1, 3, 2). In the outlined and clipped case the box spans x -1..2 and y 1..5: only the top edge
// (row 1) and the right edge (column 2) are inside. In the XOR cases the outline's opposite edges
// coincide, so each pixel must be written once or the two writes would cancel.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterBox,
    ::testing::Values(
        BoxCase{"inside", 1, 1, 3, 2, 0, {"......", ".###..", ".###..", "......"}},
        BoxCase{"negative_size_extends_left_and_up", 4, 3, -3, -2, 0, {"......", ".###..", ".###..", "......"}},
        BoxCase{"clipped_on_every_side", -2, -3, 20, 20, 0, {"######", "######", "######", "######"}},
        BoxCase{"beyond_the_right_edge", 5, 0, 4, 2, 0, {".....#", ".....#", "......", "......"}},
        BoxCase{"wholly_outside", 6, 0, 3, 3, 0, {"......", "......", "......", "......"}},
        BoxCase{"zero_width", 2, 0, 0, 3, 0, {"......", "......", "......", "......"}},
        BoxCase{"outlined", 0, 0, 5, 4, MODE_OUTLINED, {"#####.", "#...#.", "#...#.", "#####."}},
        BoxCase{"outlined_and_clipped", -1, 1, 4, 5, MODE_OUTLINED, {"......", "###...", "..#...", "..#..."}},
        BoxCase{"outlined_one_row_high_in_xor", 1, 2, 4, 1, MODE_OUTLINED | MODE_XOR, {"......", "......", ".####.", "......"}},
        BoxCase{"outlined_one_column_wide_in_xor", 2, 0, 1, 4, MODE_OUTLINED | MODE_XOR, {"..#...", "..#...", "..#...", "..#..."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeTest, OutlinedBoxSetsOnlyItsBorder) {
    Canvas canvas(12, 7);
    raster_set_mode(canvas.r(), MODE_OUTLINED);
    raster_apply_colour(canvas.r(), RED);
    raster_box(canvas.r(), 0, 0, 10, 5);
    EXPECT_EQ(picture(canvas.pixels()), (Rows{"##########..", "#........#..", "#........#..", "#........#..",
                                             "##########..", "............", "............"}));
}

// The colour's low byte is red and its top byte is an alpha the 24-bit writer drops. In memory the
// pixel reads blue 0x12, green 0x34, red 0x56.
TEST_F(RuntimeTest, BoxOnA24BitImageStoresTheColourExactlyAndIgnoresItsAlpha) {
    Canvas canvas(3, 2);
    raster_apply_colour(canvas.r(), 0x7F123456);
    raster_box(canvas.r(), 0, 0, 3, 2);
    const uint8_t* p = pixel_at(canvas.pixels(), 2, 1);
    EXPECT_EQ(p[0], 0x12);  // blue
    EXPECT_EQ(p[1], 0x34);  // green
    EXPECT_EQ(p[2], 0x56);  // red
    // Row padding (3 pixels = 9 bytes, stride 12) is never touched.
    for (int row = 0; row < 2; ++row)
        for (int i = 9; i < 12; ++i) EXPECT_EQ(canvas.pixels()->pixels[row * 12 + i], 0);
}

// A wide strip filled at its full size. Corners, edges and centre are sampled to catch a row or
// column left out.
TEST_F(RuntimeTest, FullImageFillColoursEveryPixelOfAStripImage) {
    Canvas canvas(1400, 150);
    raster_apply_colour(canvas.r(), GREEN);
    raster_box(canvas.r(), 0, 0, 1400, 150);
    for (int32_t y : {0, 75, 149})
        for (int32_t x : {0, 700, 1399}) EXPECT_EQ(rgb_at(canvas.pixels(), x, y), GREEN);
}

struct LineCase {
    const char* name;
    int32_t x1, y1, x2, y2;
    Rows expected;
};

class RasterLine : public RuntimeTest, public ::testing::WithParamInterface<LineCase> {};

// Each case is a red line on a black 7 x 5 canvas, with both end points included.
TEST_P(RasterLine, VisitsExactlyItsPixels) {
    const LineCase& c = GetParam();
    Canvas canvas(7, 5);
    raster_apply_colour(canvas.r(), RED);
    raster_line(canvas.r(), c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(picture(canvas.pixels()), c.expected);
}

// Shallow from (0, 0) to (6, 2): 7 pixels in steps of 2, 3 and 2 per row. Rising from (4, 4) to
// (12, -4): only x 4..6 are visible, at y 4..2. Diagonal from (-2, -2): the clipped part still
// lies on x == y.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterLine,
    ::testing::Values(
        LineCase{"horizontal_both_ends_included", 1, 1, 4, 1, {".......", ".####..", ".......", ".......", "......."}},
        LineCase{"horizontal_reversed", 4, 1, 1, 1, {".......", ".####..", ".......", ".......", "......."}},
        LineCase{"horizontal_across_both_edges", -5, 4, 100, 4, {".......", ".......", ".......", ".......", "#######"}},
        LineCase{"vertical_from_above", 6, -9, 6, 2, {"......#", "......#", "......#", ".......", "......."}},
        LineCase{"single_point", 3, 2, 3, 2, {".......", ".......", "...#...", ".......", "......."}},
        LineCase{"shallow", 0, 0, 6, 2, {"##.....", "..###..", ".....##", ".......", "......."}},
        LineCase{"steep", 0, 0, 2, 4, {"#......", ".#.....", ".#.....", "..#....", "..#...."}},
        LineCase{"diagonal_from_outside", -2, -2, 2, 2, {"#......", ".#.....", "..#....", ".......", "......."}},
        LineCase{"rising_past_the_right_edge", 4, 4, 12, -4, {".......", ".......", "......#", ".....#.", "....#.."}},
        LineCase{"wholly_left_of_the_image", -9, 0, -1, 4, {".......", ".......", ".......", ".......", "......."}},
        LineCase{"wholly_below_the_image", 0, 5, 6, 9, {".......", ".......", ".......", ".......", "......."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Clipping must not change the slope where the line enters the image. Exactly the 11 pixels (0, 0)
// to (10, 10) are set, all on the diagonal.
TEST_F(RuntimeTest, DiagonalLineClippedIntoTheImageKeepsItsCourse) {
    Canvas canvas(20, 20);
    raster_apply_colour(canvas.r(), RED);
    raster_line(canvas.r(), -10, -10, 10, 10);
    int coloured = 0;
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            if (rgb_at(canvas.pixels(), x, y) == RED) {
                ++coloured;
                EXPECT_EQ(x, y);
                EXPECT_LE(x, 10);
            }
    EXPECT_EQ(coloured, 11);
}

// Ends one past the last column and row are clipped to columns 0..1399 and rows 0..149. A pixel
// beside the crossing must stay black.
TEST_F(RuntimeTest, StripLinesReachTheLastColumnAndRow) {
    Canvas canvas(1400, 150);
    raster_apply_colour(canvas.r(), RED);
    raster_line(canvas.r(), 0, 50, 1400, 50);
    raster_line(canvas.r(), 1200, 0, 1200, 150);
    EXPECT_EQ(rgb_at(canvas.pixels(), 0, 50), RED);
    EXPECT_EQ(rgb_at(canvas.pixels(), 1399, 50), RED);
    EXPECT_EQ(rgb_at(canvas.pixels(), 1200, 0), RED);
    EXPECT_EQ(rgb_at(canvas.pixels(), 1200, 149), RED);
    EXPECT_EQ(rgb_at(canvas.pixels(), 1199, 49), 0u);
}

// The third argument is a length: from -2 a length of 4 covers x -2..1, of which columns 0 and 1
// are visible.
TEST_F(RuntimeTest, RunsClipAtEveryEdge) {
    Canvas canvas(5, 3);
    raster_apply_colour(canvas.r(), RED);
    raster_hrun(canvas.r(), -2, 0, 4);        // columns 0, 1
    raster_hrun(canvas.r(), 3, 1, 100);       // columns 3, 4
    raster_hrun(canvas.r(), 0, 3, 5);         // below: nothing
    raster_vrun(canvas.r(), 2, -1, 3);        // rows 0, 1
    raster_vrun(canvas.r(), -1, 0, 3);        // left of the image: nothing
    // x + 100 exceeds INT32_MAX, so the run must be clipped without adding the length to x. The
    // expected picture has nothing on row 2.
    raster_hrun(canvas.r(), 2147483600, 2, 100);  // far right, no overflow
    EXPECT_EQ(picture(canvas.pixels()), (Rows{"###..", "..###", "....."}));
}

// Each shape on its own canvas, so a wrong pixel names its shape; the
// sanitizers watch every write besides.
TEST_F(RuntimeTest, HugeCoordinatesDrawOnlyWhatIsInside) {
    // One drawing call, named so a failure says which shape drew a wrong pixel.
    struct Case {
        const char* name;
        void (*draw)(RasterState* r);
        Rows expected;
    };
    const Case cases[] = {
        // From INT32_MIN, INT32_MAX wide and high: it ends at -2, left of and above the canvas.
        {"box ending before the canvas", [](RasterState* r) { raster_box(r, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX); },
         {"....", "....", "....", "...."}},
        // Slope exactly 1 through the origin.
        {"diagonal", [](RasterState* r) { raster_line(r, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX); },
         {"#...", ".#..", "..#.", "...#"}},
        // y = 3 (INT32_MAX - x) / (2^32 - 1) is just below 1.5 for x 0..3: row 1.
        {"nearly level", [](RasterState* r) { raster_line(r, INT32_MAX, 0, INT32_MIN, 3); },
         {"....", "####", "....", "...."}},
        // Negative sizes reach left and up from x - 1 and y - 1: from INT32_MAX
        // the outline's near edges lie at -1, outside.
        {"outline from the far end",
         [](RasterState* r) {
             raster_set_mode(r, MODE_OUTLINED);
             raster_box(r, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
         },
         {"....", "....", "....", "...."}},
        // From 4, 4 reaching back INT32_MIN: only its right and bottom edges, at 3, are inside.
        {"outline ending inside",
         [](RasterState* r) {
             raster_set_mode(r, MODE_OUTLINED);
             raster_box(r, 4, 4, INT32_MIN, INT32_MIN);
         },
         {"...#", "...#", "...#", "####"}},
        // From the origin INT32_MAX wide and high: its left and top edges.
        {"outline starting inside",
         [](RasterState* r) {
             raster_set_mode(r, MODE_OUTLINED);
             raster_box(r, 0, 0, INT32_MAX, INT32_MAX);
         },
         {"####", "#...", "#...", "#..."}},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4);
        raster_apply_colour(canvas.r(), RED);
        // Outline cases set MODE_OUTLINED inside their own lambda, on this fresh canvas, so no
        // mode leaks from one case to the next.
        c.draw(canvas.r());
        EXPECT_EQ(picture(canvas.pixels()), c.expected) << c.name;
    }
}
}  // namespace
