// Printer output on the simulated printer: the dialog and job protocol, and
// what lands on the page. Pages go to PDF files, A4 at 600 dpi; pdftocairo
// renders a small part of the page back at 600 dpi, so that each rendered
// pixel is one device pixel of the page. (pdftoppm would not do: it widens
// pictures by a pixel where their edges fall on pixel boundaries.)
#include "runtime/graphics/printer.h"

#include "platform/sim/sim_printer.h"
#include "runtime/graphics/drawing.h"
#include "runtime/graphics/fonts.h"
#include "runtime/graphics/images.h"
#include "runtime/runtime.h"

// Qt after the runtime's headers: its keyword macros would rename their fields.
#include <QColor>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/platform/temp_dir.h"

namespace {

// Colour values in the runtime's 0x00BBGGRR order, the same order colour_at returns.
constexpr int32_t RED = 0x0000FF;  // colour values 0x00BBGGRR
constexpr int32_t GREEN = 0x00FF00;
constexpr int32_t BLUE = 0xFF0000;
constexpr int32_t BLACK = 0x000000;
constexpr int32_t WHITE = 0xFFFFFF;
// A job name with a non-ASCII letter, so the recorded job names are checked beyond plain ASCII.
const char* const JOB_NAME = "Wählprobe";

// 0x00BBGGRR of a rendered pixel.
int32_t colour_at(const QImage& image, int x, int y) {
    QRgb rgb = image.pixel(x, y);
    // QRgb keeps red in its high byte; the channels are reassembled into 0x00BBGGRR so they
    // compare with the constants.
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

// One character per pixel; '?' for colours not in the legend (such as the
// grey edges of glyphs).
std::vector<std::string> picture(const QImage& image) {
    // Any shade outside this legend, such as anti-aliased edges, becomes '?' and fails an exact
    // comparison.
    const std::map<int32_t, char> legend = {{WHITE, '.'}, {BLACK, '#'}, {RED, 'r'}, {GREEN, 'g'}, {BLUE, 'b'}};
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            auto found = legend.find(colour_at(image, x, y));
            row += found == legend.end() ? '?' : found->second;
        }
        rows.push_back(row);
    }
    return rows;
}

// The page's rectangle x..x+width-1, y..y+height-1 rendered at 600 dpi; a
// null image if that fails.
QImage render(const std::string& pdf, int x, int y, int width, int height) {
    // pdftocairo with -singlefile writes the given prefix plus ".png", hence the name read back
    // below.
    std::string out = pdf + "-part";
    // At -r 600 the crop values -x, -y, -W and -H are in rendered pixels, so they address page
    // device pixels directly.
    std::string command = "pdftocairo -png -r 600 -singlefile -x " + std::to_string(x) + " -y " + std::to_string(y) +
                          " -W " + std::to_string(width) + " -H " + std::to_string(height) + " '" + pdf + "' '" +
                          out + "'";
    // A failed render gives a null QImage, and picture of a null image is an empty vector that
    // matches no expected rows.
    if (std::system(command.c_str()) != 0) return {};
    return QImage(QString::fromStdString(out + ".png"));
}

int page_count(const std::string& pdf) {
    std::string listing = pdf + ".info";
    if (std::system(("pdfinfo '" + pdf + "' > '" + listing + "'").c_str()) != 0) return -1;
    std::ifstream in(listing);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Pages:", 0) == 0) return std::atoi(line.c_str() + 6);
    // -1 when pdfinfo fails or prints no page count.
    return -1;
}

// Sets pixel (x, y), y = 0 the top line, of a 24- or 32-bit image.
void set_pixel(ImageHandle image, int32_t x, int32_t y, int32_t colour, uint8_t alpha = 255) {
    PixelBuffer* pixels = image_pixels(image);
    // Buffers are stored bottom line first, so line y lives in memory row height - 1 - y; a pixel
    // takes depth / 8 bytes, 3 or 4.
    uint8_t* p = pixels->pixels + size_t(pixels->height - 1 - y) * pixels->row_stride + size_t(x) * (pixels->depth / 8);
    // In memory the bytes run blue, green, red.
    p[0] = uint8_t(colour >> 16), p[1] = uint8_t(colour >> 8), p[2] = uint8_t(colour);
    if (pixels->depth == 32) p[3] = alpha;
}

ImageHandle filled_image(int32_t number, int32_t width, int32_t height, int32_t colour, int32_t depth = 24) {
    // create_image uses its default depth when none is given; every pixel is then overwritten with
    // the colour.
    ImageHandle image = create_image(number, width, height, depth);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) set_pixel(image, x, y, colour);
    return image;
}

class PrinterTest : public ::testing::Test {
protected:
    // Each test runs on a freshly started runtime. TearDown stops it without exiting, so that the
    // next test can start it again.
    void SetUp() override { start_runtime(); }
    void TearDown() override { stop_runtime_no_exit(); }

    std::string pdf(const std::string& name) const { return dir_.path() + "/" + name + ".pdf"; }

    // One whole print as the program makes it; false when a step failed.
    bool print(const std::string& path, const std::function<void()>& draw) {
        // The answer has to be queued before ask_printer shows the dialog.
        printer_.answer_print(path);
        // The calls must come in this order: dialog, job, begin_drawing on the printer canvas,
        // drawing, end_drawing, end_print_job.
        if (!ask_printer() || begin_print_job(JOB_NAME) <= 0) return false;
        bool drawn = begin_drawing(printer_canvas()) != 0;
        if (drawn) {
            draw();
            end_drawing();
        }
        // end_print_job is called before drawn is tested, so the job is ended even when drawing
        // could not begin.
        return end_print_job() > 0 && drawn;
    }

    TempDir dir_;
    platform::sim::SimPrinter printer_;  // installed while the test runs
};

// --- dialog, job and page -----------------------------------------------------

TEST_F(PrinterTest, TwoJobsInARowShowTheDialogTwiceAndEachPrintsOnePage) {
    // answer_print returns the printer, so answers chain and are used one per dialog in order.
    printer_.answer_print(pdf("first")).answer_print(pdf("second"));
    ASSERT_NE(ask_printer(), 0);
    int32_t first_job = begin_print_job(JOB_NAME);
    EXPECT_GT(first_job, 0);
    EXPECT_GT(end_print_job(), 0);
    ASSERT_NE(ask_printer(), 0);
    EXPECT_EQ(printer_.printers_forgotten(), 1) << "the second dialog drops the first printer";
    int32_t second_job = begin_print_job(JOB_NAME);
    EXPECT_GT(second_job, 0);
    // Each job gets its own id.
    EXPECT_NE(second_job, first_job);
    EXPECT_GT(end_print_job(), 0);

    EXPECT_EQ(printer_.dialogs_shown(), 2);
    EXPECT_EQ(printer_.job_names(), (std::vector<std::string>{JOB_NAME, JOB_NAME}));
    EXPECT_EQ(printer_.jobs_ended(), 2);
    // Each job's PDF holds exactly one page, even with nothing drawn.
    EXPECT_EQ(page_count(pdf("first")), 1);
    EXPECT_EQ(page_count(pdf("second")), 1);
}

TEST_F(PrinterTest, ACancelledDialogKeepsNoPrinterAndNothingIsPrinted) {
    // A confirmed printer first: the cancelled dialog must drop it too.
    printer_.answer_print(pdf("kept")).answer_cancel();
    ASSERT_NE(ask_printer(), 0);
    EXPECT_EQ(ask_printer(), 0);
    // After the cancel there is no job, no canvas and nothing to end.
    EXPECT_EQ(begin_print_job(JOB_NAME), 0);
    EXPECT_EQ(printer_canvas(), nullptr);
    EXPECT_EQ(begin_drawing(printer_canvas()), 0);
    EXPECT_EQ(end_print_job(), 0);
    EXPECT_TRUE(printer_.job_names().empty());
    EXPECT_EQ(printer_.jobs_ended(), 0);
    // The confirmed printer's PDF is never created, because no job started.
    EXPECT_FALSE(std::filesystem::exists(pdf("kept")));
}

TEST_F(PrinterTest, ADialogWithoutAScriptedAnswerIsCancelled) {
    EXPECT_EQ(ask_printer(), 0);
    EXPECT_EQ(printer_.dialogs_shown(), 1);
    EXPECT_EQ(printer_canvas(), nullptr);
}

TEST_F(PrinterTest, AJobThatCannotStartReturnsZeroAndLeavesNothingOpen) {
    // A file in a folder that does not exist, so the job cannot open its output.
    printer_.answer_print(dir_.path() + "/no such folder/page.pdf");
    ASSERT_NE(ask_printer(), 0);
    EXPECT_EQ(begin_print_job(JOB_NAME), 0);
    EXPECT_EQ(begin_drawing(printer_canvas()), 0) << "no page to draw on";
    EXPECT_EQ(current_drawing(), nullptr);
    EXPECT_EQ(end_print_job(), 0);
    EXPECT_EQ(printer_.jobs_ended(), 0);
}

TEST_F(PrinterTest, TheCanvasIsTheA4PageInDevicePixelsAndCurrentAtOnce) {
    printer_.answer_print(pdf("page"));
    ASSERT_NE(ask_printer(), 0);
    ASSERT_GT(begin_print_job(JOB_NAME), 0);
    // Starting the job makes its canvas the current drawing at once, with no begin_drawing needed.
    DrawingSession* session = printer_canvas();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(current_drawing(), session);
    // A4 is 595 x 842 points: 4958 x 7017 pixels at 600 dpi.
    EXPECT_EQ(session->width, 4958);
    EXPECT_EQ(session->height, 7017);
    EXPECT_EQ(session->depth, 32);
    // A new canvas has a white front and black back colour; -1 in the applied fields means neither
    // has been applied yet.
    EXPECT_EQ(session->front_colour, 0x00FFFFFF);
    EXPECT_EQ(session->back_colour, 0);
    EXPECT_EQ(session->colour_applied, -1);
    EXPECT_EQ(session->back_colour_applied, -1);
    // begin_drawing on the already current session still succeeds.
    EXPECT_NE(begin_drawing(session), 0);
    end_drawing();
    EXPECT_GT(end_print_job(), 0);
}

TEST_F(PrinterTest, ACanvasBeforeTheJobCannotStart) {
    printer_.answer_print(pdf("early"));
    ASSERT_NE(ask_printer(), 0);
    // After the dialog a canvas exists, but drawing on it is refused until begin_print_job.
    DrawingSession* session = printer_canvas();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(begin_drawing(session), 0);
    EXPECT_EQ(current_drawing(), nullptr);
}

// --- pictures -------------------------------------------------------------------

// The strip layout: a 1400 x 150 strip stretched to 4000 x 500 at (300, 550).
TEST_F(PrinterTest, AScaledStripCoversExactlyItsDevicePixels) {
    ImageHandle strip = filled_image(31, 1400, 150, BLUE);
    ASSERT_TRUE(print(pdf("strip"), [&] { draw_image_scaled(strip, 300, 550, 4000, 500); }));
    // The strip covers x 300 to 4299 and y 550 to 1049; each 3 x 3 window starts one pixel outside
    // a corner, so one row and one column show the white page.
    const std::vector<std::string> corner = {"...", ".bb", ".bb"};  // 3 x 3 around the top-left corner
    EXPECT_EQ(picture(render(pdf("strip"), 299, 549, 3, 3)), corner);
    EXPECT_EQ(picture(render(pdf("strip"), 4298, 1048, 3, 3)), (std::vector<std::string>{"bb.", "bb.", "..."}));
    EXPECT_EQ(picture(render(pdf("strip"), 4298, 549, 3, 3)), (std::vector<std::string>{"...", "bb.", "bb."}));
    EXPECT_EQ(picture(render(pdf("strip"), 299, 1048, 3, 3)), (std::vector<std::string>{".bb", ".bb", "..."}));
}

// An asymmetric picture shows flips and channel swaps; the stretch repeats
// whole source pixels (column i shows source column i x sw / dw) and deletes
// surplus ones when it shrinks.
TEST_F(PrinterTest, PicturesAreStretchedByRepeatingAndDeletingWholePixels) {
    // Six distinct colours at the default depth, so a flip or a swapped channel would change the
    // picture.
    ImageHandle six = create_image(1, 3, 2);
    const int32_t top[] = {RED, GREEN, BLUE}, bottom[] = {BLACK, WHITE, RED};
    for (int32_t x = 0; x < 3; ++x) set_pixel(six, x, 0, top[x]), set_pixel(six, x, 1, bottom[x]);
    ImageHandle four = create_image(2, 4, 1);
    const int32_t row[] = {RED, GREEN, BLUE, BLACK};
    for (int32_t x = 0; x < 4; ++x) set_pixel(four, x, 0, row[x]);
    ASSERT_TRUE(print(pdf("stretch"), [&] {
        draw_image(six, 100, 100);                      // own size
        // 3 columns to 7: i x 3 / 7 for i = 0..6 is 0,0,0,1,1,2,2, giving "rrrggbb". 2 rows to 5:
        // j x 2 / 5 is 0,0,0,1,1, so three top lines and two bottom ones.
        draw_image_scaled(six, 110, 100, 7, 5);         // enlarged
        // 4 columns to 2: i x 4 / 2 is 0 and 2, red and blue, which gives "rb".
        draw_image_scaled(four, 100, 110, 2, 1);        // shrunk: columns 0 and 2 stay
    }));
    const std::vector<std::string> expected = {
        "rgb.......rrrggbb",
        "#.r.......rrrggbb",
        "..........rrrggbb",
        "..........###..rr",
        "..........###..rr",
        ".................",
        ".................",
        ".................",
        ".................",
        ".................",
        "rb...............",
    };
    EXPECT_EQ(picture(render(pdf("stretch"), 100, 100, 17, 11)), expected);
}

TEST_F(PrinterTest, ThirtyTwoBitPicturesLoseTheirAlpha) {
    ImageHandle image = create_image(1, 2, 1, 32);
    set_pixel(image, 0, 0, RED, 0);  // fully transparent, still printed red
    set_pixel(image, 1, 0, GREEN, 255);
    ASSERT_TRUE(print(pdf("alpha"), [&] { draw_image(image, 50, 60); }));
    EXPECT_EQ(picture(render(pdf("alpha"), 50, 60, 2, 1)), (std::vector<std::string>{"rg"}));
}

TEST_F(PrinterTest, IconsShowThePageWhereTheirMaskIsTransparent) {
    // The icon is read from the assets folder of the source tree, which WP_SOURCE_DIR names.
    std::ifstream file(std::string(WP_SOURCE_DIR) + "/assets/lamp_red_on.ico", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ImageHandle icon = load_image_from_memory(1, bytes.data(), bytes.size());
    ASSERT_EQ(image_kind(icon), IMAGE_KIND_ICON);
    PixelBuffer* pixels = image_pixels(icon);
    // The 16 x 16 icon is doubled to 32 x 32, so each source pixel covers 2 x 2 device pixels.
    ASSERT_TRUE(print(pdf("icon"), [&] { draw_image_scaled(icon, 200, 200, 32, 32); }));
    QImage page = render(pdf("icon"), 200, 200, 32, 32);
    ASSERT_FALSE(page.isNull());
    int transparent = 0, opaque = 0;
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            // Lines are stored bottom first, four bytes per pixel, with alpha in the fourth byte.
            const uint8_t* p = pixels->pixels + size_t(15 - y) * pixels->row_stride + size_t(x) * 4;
            // A pixel with alpha 0 should show the white page; any other pixel should show its own
            // colour, rebuilt as 0x00BBGGRR.
            int32_t expected = p[3] == 0 ? WHITE : (p[2] | (p[1] << 8) | (p[0] << 16));
            (p[3] == 0 ? transparent : opaque)++;
            // Sampling the lower-right pixel of each 2 x 2 block checks one device pixel per
            // source pixel.
            EXPECT_EQ(colour_at(page, 2 * x + 1, 2 * y + 1), expected) << x << "," << y;
        }
    // Both counts must be above zero, so the asset tests the transparent and the opaque case
    // alike.
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 0);
}

// --- shapes ---------------------------------------------------------------------

TEST_F(PrinterTest, BoxesCoverTheirPixelsFilledOrOutlined) {
    const struct {
        const char* name;
        int32_t mode, x, y, width, height;
        std::vector<std::string> expected;  // the page from (0, 0) relative to (100, 100), 7 x 5
    } cases[] = {
        {"filled", 0, 101, 101, 5, 3, {".......", ".rrrrr.", ".rrrrr.", ".rrrrr.", "......."}},
        {"reaching left and up", 0, 106, 104, -5, -3, {".......", ".rrrrr.", ".rrrrr.", ".rrrrr.", "......."}},
        {"one pixel", 0, 103, 102, 1, 1, {".......", ".......", "...r...", ".......", "......."}},
        {"minus one: left of and above", 0, 103, 102, -1, -1, {".......", "..r....", ".......", ".......", "......."}},
        {"outlined", 4, 101, 101, 5, 3, {".......", ".rrrrr.", ".r...r.", ".rrrrr.", "......."}},
        {"empty", 0, 101, 101, 0, 3, {".......", ".......", ".......", ".......", "......."}},
    };
    for (const auto& c : cases) {
        std::string path = pdf(c.name);
        // Each case prints to its own PDF, named after the case.
        ASSERT_TRUE(print(path, [&] {
            set_drawing_mode(c.mode);
            fill_box(c.x, c.y, c.width, c.height, RED);
        }));
        EXPECT_EQ(picture(render(path, 100, 100, 7, 5)), c.expected) << c.name;
    }
}

TEST_F(PrinterTest, LinesIncludeBothEndPoints) {
    const struct {
        const char* name;
        int32_t x1, y1, x2, y2;
        std::vector<std::string> expected;  // the page from (100, 100), 7 x 5
    } cases[] = {
        {"across", 101, 102, 105, 102, {".......", ".......", ".bbbbb.", ".......", "......."}},
        {"backwards", 105, 102, 101, 102, {".......", ".......", ".bbbbb.", ".......", "......."}},
        {"down", 103, 101, 103, 103, {".......", "...b...", "...b...", "...b...", "......."}},
        {"one point", 103, 102, 103, 102, {".......", ".......", "...b...", ".......", "......."}},
        {"diagonal", 101, 101, 104, 104, {".......", ".b.....", "..b....", "...b...", "....b.."}},
        {"shallow", 100, 101, 106, 103, {".......", "bb.....", "..bbb..", ".....bb", "......."}},
    };
    for (const auto& c : cases) {
        std::string path = pdf(c.name);
        ASSERT_TRUE(print(path, [&] { draw_line(c.x1, c.y1, c.x2, c.y2, BLUE); }));
        EXPECT_EQ(picture(render(path, 100, 100, 7, 5)), c.expected) << c.name;
    }
}

// draw_line_extent (x, y, 5, 1) is the five pixels x..x+4 of row y: the pulse bars of a strip.
TEST_F(PrinterTest, ALineExtentOfFiveIsFivePixels) {
    ASSERT_TRUE(print(pdf("extent"), [] { draw_line_extent(101, 101, 5, 1, GREEN); }));
    EXPECT_EQ(picture(render(pdf("extent"), 100, 100, 7, 3)), (std::vector<std::string>{".......", ".ggggg.", "......."}));
}

// --- text -----------------------------------------------------------------------

// In opaque mode the text's cell is painted in the background colour, so the
// cell's corners show exactly where the text was placed.
TEST_F(PrinterTest, TextHasItsCellsTopLeftCornerAtTheGivenPoint) {
    ASSERT_NE(load_font(0, "Arial", 60), 0);
    int32_t after = 0, cell = 0;
    ASSERT_TRUE(print(pdf("text"), [&] {
        set_drawing_font(font_handle(0));
        set_back_colour(RED);
        set_front_colour(BLACK);
        // The return value is the x just after the text; its difference from 1000 must equal
        // text_width.
        after = draw_text_current(1000, 2000, "Hallo");
        DrawingSession* session = current_drawing();
        // The cell height comes from the session's own measuring ops, the same way the width is
        // checked below.
        cell = session->ops.text_height(session, "Hallo");
        EXPECT_EQ(session->ops.text_width(session, "Hallo"), after - 1000);
    }));
    ASSERT_GT(after, 1000);
    ASSERT_GT(cell, 60) << "Arial at 60 points is 80 pixels high";
    // Opaque mode paints the cell red. In a 2 x 2 window over the top-left corner, only the cell's
    // own pixel is red.
    QImage top_left = render(pdf("text"), 999, 1999, 2, 2);
    EXPECT_EQ(picture(top_left), (std::vector<std::string>{"..", ".r"}));
    // (after - 1, 2000 + cell - 1) is the cell's last pixel, so red appears only at the window's
    // top left.
    QImage bottom_right = render(pdf("text"), after - 1, 2000 + cell - 1, 2, 2);
    EXPECT_EQ(picture(bottom_right), (std::vector<std::string>{"r.", ".."}));
    // Glyphs in the text colour inside the cell.
    QImage whole = render(pdf("text"), 1000, 2000, after - 1000, cell);
    int black = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) black += colour_at(whole, x, y) == BLACK;
    // More than 100 black pixels show that glyphs were drawn over the red cell.
    EXPECT_GT(black, 100);
}

TEST_F(PrinterTest, TransparentTextPaintsOnlyItsGlyphsInsideTheCell) {
    int32_t after = 0, cell = 0;
    ASSERT_TRUE(print(pdf("transparent"), [&] {
        // In transparent mode the red back colour must never reach the page.
        set_drawing_mode(MODE_TRANSPARENT);
        set_back_colour(RED);
        after = draw_text(500, 700, "Wählprobe", BLUE);
        DrawingSession* session = current_drawing();
        cell = session->ops.text_height(session, "Wählprobe");
    }));
    ASSERT_GT(after, 500);
    // The window adds 10 pixels on every side of the cell.
    QImage around = render(pdf("transparent"), 490, 690, after - 500 + 20, cell + 20);
    ASSERT_FALSE(around.isNull());
    int glyph = 0;
    for (int y = 0; y < around.height(); ++y)
        for (int x = 0; x < around.width(); ++x) {
            int32_t colour = colour_at(around, x, y);
            // The cell's bounds, shifted by the window's 10-pixel margin.
            bool inside = x >= 10 && x < 10 + after - 500 && y >= 10 && y < 10 + cell;
            EXPECT_NE(colour, RED) << x << "," << y;
            if (!inside) {
                EXPECT_EQ(colour, WHITE) << x << "," << y;
            }
            glyph += colour == BLUE;
        }
    // More than 20 blue pixels show that the glyphs themselves were drawn.
    EXPECT_GT(glyph, 20);
}

TEST_F(PrinterTest, EmptyTextDrawsNothingAndReturnsX) {
    int32_t after = -1;
    // Empty text returns x unchanged.
    ASSERT_TRUE(print(pdf("empty"), [&] { after = draw_text(40, 50, "", RED); }));
    EXPECT_EQ(after, 40);
}

}  // namespace
