// Rounded boxes, ellipses and flood fill.
#include "tests/graphics/graphics_support.h"

namespace {
using Rows = std::vector<std::string>;

// True when every row reads the same reversed and row y equals the row y places from the bottom.
// The picture is then mirror-symmetric left to right and top to bottom. An empty picture passes.
bool symmetric(const Rows& rows) {
    for (size_t y = 0; y < rows.size(); ++y) {
        const std::string& row = rows[y];
        if (std::string(row.rbegin(), row.rend()) != row) return false;
        if (rows[rows.size() - 1 - y] != row) return false;
    }
    return true;
}

// Every pixel the outline sets is also set by the filled shape, and the
// filled shape has one run per row (no holes).
void expect_outline_within_fill(const Rows& outline, const Rows& filled) {
    ASSERT_EQ(outline.size(), filled.size());
    for (size_t y = 0; y < outline.size(); ++y) {
        for (size_t x = 0; x < outline[y].size(); ++x) {
            if (outline[y][x] == '#') {
                EXPECT_EQ(filled[y][x], '#') << x << "," << y;
            }
        }
        // The first and last set pixels bound the row's run, and any '.' between them would be a
        // hole. Rows with nothing set are skipped.
        size_t first = filled[y].find('#'), last = filled[y].rfind('#');
        if (first != std::string::npos) {
            EXPECT_EQ(filled[y].substr(first, last - first + 1).find('.'), std::string::npos) << "row " << y;
        }
    }
}

using Shape = void (*)(RasterState*);

// The shape drawn in red with the given mode over black.
Rows draw(int32_t w, int32_t h, uint32_t mode, Shape shape) {
    // A fresh canvas for each call, so pictures from different modes never share pixels.
    Canvas canvas(w, h);
    raster_set_mode(canvas.r(), mode);
    raster_apply_colour(canvas.r(), RED);
    shape(canvas.r());
    return picture(canvas.pixels());
}

// An 11 x 9 box at (1, 1) on a 13 x 11 canvas, with corner radii 4 and 3, leaves a one-pixel
// margin all round. The symmetry checks therefore see the whole shape.
void small_rounded_box(RasterState* r) { raster_rounded_box(r, 1, 1, 11, 9, 4, 3); }
// Centre (6, 5) with radii 5 and 3 spans columns 1..11 and rows 2..8, which are the extremes the
// ellipse test checks.
void small_ellipse(RasterState* r) { raster_ellipse(r, 6, 5, 5, 3); }

TEST_F(RuntimeTest, RoundedBoxIsSymmetricWithinItsBoxAndOutlinedAlongItsFill) {
    const Rows filled = draw(13, 11, 0, small_rounded_box);
    const Rows outline = draw(13, 11, MODE_OUTLINED, small_rounded_box);
    EXPECT_TRUE(symmetric(filled));
    EXPECT_TRUE(symmetric(outline));
    expect_outline_within_fill(outline, filled);
    EXPECT_EQ(filled.front(), std::string(13, '.'));  // nothing outside the box
    // With a vertical radius of 3, rows 1..3 and 7..9 hold the corners, so row 5 lies on the
    // straight sides.
    EXPECT_EQ(filled[5], ".###########.");           // the straight middle part is full width
    EXPECT_EQ(filled[1][1], '.');                     // corners are cut
    EXPECT_EQ(filled[1][5], '#');                     // the top edge between the corners
    EXPECT_EQ(outline[5], ".#.........#.");
    EXPECT_EQ(outline[1].substr(5, 3), "###");
    // Each outline pixel is written once: XOR gives the same picture as copy.
    EXPECT_EQ(draw(13, 11, MODE_OUTLINED | MODE_XOR, small_rounded_box), outline);
    // A filled XOR picture equal to the copy picture means no pixel of the fill is written twice,
    // for example by rows of the corners overlapping the middle.
    EXPECT_EQ(draw(13, 11, MODE_XOR, small_rounded_box), filled);
}

TEST_F(RuntimeTest, EllipseReachesItsFourExtremesAndNoFurther) {
    const Rows filled = draw(13, 11, 0, small_ellipse);
    const Rows outline = draw(13, 11, MODE_OUTLINED, small_ellipse);
    EXPECT_TRUE(symmetric(filled));
    EXPECT_TRUE(symmetric(outline));
    expect_outline_within_fill(outline, filled);
    EXPECT_EQ(filled[5], ".###########.");  // centre row: x 1..11
    EXPECT_EQ(filled[2], "....#####....");  // top: row 5 - 3
    EXPECT_EQ(filled[1], std::string(13, '.'));
    EXPECT_EQ(filled[9], std::string(13, '.'));
    EXPECT_EQ(outline[5], ".#.........#.");
    EXPECT_EQ(draw(13, 11, MODE_OUTLINED | MODE_XOR, small_ellipse), outline);
    // The same single-write rule holds for the ellipse's fill.
    EXPECT_EQ(draw(13, 11, MODE_XOR, small_ellipse), filled);
}

// A box covering all of the 104 x 100 canvas with radius 10. The two opposite corner pixels stay
// black. Points 10 in from a corner along the top and left edges, the centre and the middle of the
// last column are all green, so the box reaches its final column.
TEST_F(RuntimeTest, RoundedBoxOfTheGaugeFaceFillsAllButItsCorners) {
    Canvas canvas(104, 100);
    raster_apply_colour(canvas.r(), GREEN);
    raster_rounded_box(canvas.r(), 0, 0, 104, 100, 10, 10);
    const PixelBuffer* p = canvas.pixels();
    EXPECT_EQ(rgb_at(p, 0, 0), 0u);
    EXPECT_EQ(rgb_at(p, 103, 99), 0u);
    EXPECT_EQ(rgb_at(p, 10, 0), GREEN);
    EXPECT_EQ(rgb_at(p, 0, 10), GREEN);
    EXPECT_EQ(rgb_at(p, 52, 50), GREEN);
    EXPECT_EQ(rgb_at(p, 103, 50), GREEN);
}

TEST_F(RuntimeTest, RoundedBoxWithZeroRadiusOrNoSizeIsABoxOrNothing) {
    // A 0 in the first radius gives a plain 3 x 2 box, even though the second radius is 5.
    const Rows plain = draw(5, 4, 0, [](RasterState* r) { raster_rounded_box(r, 1, 1, 3, 2, 0, 5); });
    EXPECT_EQ(plain, (Rows{".....", ".###.", ".###.", "....."}));
    // Zero width draws nothing at all, even with nonzero radii.
    const Rows none = draw(5, 4, 0, [](RasterState* r) { raster_rounded_box(r, 1, 1, 0, 2, 1, 1); });
    EXPECT_EQ(none, (Rows{".....", ".....", ".....", "....."}));
}

// A radius of 701 in either direction, or a negative radius, draws nothing. A radius of 700 is
// accepted and clipped to the canvas.
TEST_F(RuntimeTest, EllipseRadiusLimitAndClipping) {
    Canvas canvas(8, 8);
    raster_apply_colour(canvas.r(), RED);
    raster_ellipse(canvas.r(), 4, 4, 701, 2);
    raster_ellipse(canvas.r(), 4, 4, 2, 701);
    raster_ellipse(canvas.r(), 4, 4, -1, 2);
    EXPECT_EQ(picture(canvas.pixels()), Rows(8, "........"));
    raster_ellipse(canvas.r(), 4, 4, 700, 700);  // far beyond the image: clipped, covers it
    EXPECT_EQ(picture(canvas.pixels()), Rows(8, "########"));
    Canvas degenerate(5, 3);
    raster_apply_colour(degenerate.r(), RED);
    // A vertical radius of 0 gives the row y = 1 from x 0 to 4. A horizontal radius of 0 at x = 0
    // gives the column x = 0 from y 0 to 2.
    raster_ellipse(degenerate.r(), 2, 1, 2, 0);  // a horizontal line
    raster_ellipse(degenerate.r(), 0, 1, 0, 1);  // a vertical one
    EXPECT_EQ(picture(degenerate.pixels()), (Rows{"#....", "#####", "#...."}));
}

// --- flood fill ----------------------------------------------------------------

const Rows ROOMS = {
    "wwwwwww",
    "w...w..",
    "w.w.w..",
    "w...ww.",
    "wwww..w",
};

// A border of -1 means the fill takes the pixels of the seed's colour. From (1, 1) it takes the
// black room and stops at the walls and at the black square the wall encloses.
TEST_F(RuntimeTest, FloodFillTakesTheFourConnectedAreaOfTheSeedColour) {
    Canvas canvas(7, 5);
    paint(canvas.pixels(), ROOMS);
    raster_apply_colour(canvas.r(), RED);
    raster_flood_fill(canvas.r(), 1, 1, -1);
    // The diagonal gap at (4,4)-(5,3) does not let the fill through.
    EXPECT_EQ(picture(canvas.pixels()), (Rows{"wwwwwww", "w###w..", "w#w#w..", "w###ww.", "wwww..w"}));
}

// With white as the border, the fill spreads over every other colour, including the blue bar,
// until it meets white.
TEST_F(RuntimeTest, FloodFillUpToABorderColourCrossesOtherColours) {
    Canvas canvas(7, 5);
    paint(canvas.pixels(), {"wwwwwww", "w.b...w", "w.bbb.w", "w.....w", "wwwwwww"});
    raster_apply_colour(canvas.r(), RED);
    // The border argument is signed so that -1 can choose seed-colour mode, hence the cast of the
    // colour.
    raster_flood_fill(canvas.r(), 1, 1, int32_t(WHITE));
    EXPECT_EQ(picture(canvas.pixels()), (Rows{"wwwwwww", "w#####w", "w#####w", "w#####w", "wwwwwww"}));
}

// XOR changes each pixel it writes. Blend with alpha 0, and a copy of the same black, leave pixels
// unchanged. A fill that recognised visited pixels only by a changed colour would never finish in
// the last two modes, so returning at all is part of the check.
TEST_F(RuntimeTest, FloodFillEndsEvenWhenItsWriterLeavesPixelsAsTheyWere) {
    for (uint32_t mode : {uint32_t(MODE_XOR), uint32_t(MODE_BLEND), 0u}) {
        Canvas canvas(7, 5);
        paint(canvas.pixels(), ROOMS);
        raster_set_mode(canvas.r(), mode);
        raster_apply_colour(canvas.r(), mode == MODE_XOR ? RED : mode == MODE_BLEND ? 0x00FF0000 : 0);  // red, alpha 0, same black
        raster_flood_fill(canvas.r(), 6, 1, -1);
        const Rows result = picture(canvas.pixels());
        EXPECT_EQ(result[1].substr(5), mode == MODE_XOR ? "##" : "..") << mode;
        EXPECT_EQ(result[4].substr(4, 2), "..") << mode;  // not connected
    }
}

// Seeds left of the image or on row 200 of a 200-row canvas are out of range and paint nothing.
TEST_F(RuntimeTest, FloodFillOutsideTheImageDoesNothingAndALargeFillCompletes) {
    Canvas canvas(300, 200);
    raster_apply_colour(canvas.r(), RED);
    raster_flood_fill(canvas.r(), -1, 0, -1);
    raster_flood_fill(canvas.r(), 0, 200, -1);
    EXPECT_EQ(rgb_at(canvas.pixels(), 0, 0), 0u);
    // A comb of walls makes many spans per row.
    raster_apply_colour(canvas.r(), WHITE);
    // Walls stand at every odd column. Columns 1, 5, 9 and so on run from row 0 to 198, leaving a
    // gap at the bottom. Columns 3, 7, 11 and so on run from row 1 to 199, leaving a gap at the
    // top. The fill must snake through all 150 channels to reach column 298.
    for (int32_t x = 1; x < 300; x += 2) raster_vrun(canvas.r(), x, (x / 2) % 2 ? 1 : 0, 199);
    raster_apply_colour(canvas.r(), RED);
    raster_flood_fill(canvas.r(), 0, 100, -1);
    for (int32_t x = 0; x < 300; x += 2) EXPECT_EQ(rgb_at(canvas.pixels(), x, 50), RED) << x;
    // The whole area is now red, the seed's colour, so this fill repaints the same region.
    raster_flood_fill(canvas.r(), 0, 100, -1);  // pool and row table are reused
    EXPECT_EQ(rgb_at(canvas.pixels(), 298, 199), RED);
}
}  // namespace
