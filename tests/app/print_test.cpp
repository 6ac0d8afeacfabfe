// Printing what the lower half of the window shows, to a PDF file through
// the simulated printer, rendered back (pdf_render.h).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/app_state.h"
#include "tests/app/pdf_render.h"
#include "tests/app/program_run.h"
#include "tests/app/strip_pixels.h"
#include "tests/app/temp_folder.h"

using namespace platform::sim;
namespace fs = std::filesystem;

namespace {

TEST(Printing, TheStripViewPrintsTheStripsOfTheSeries) {
    TempFolder folder("print");
    const fs::path pdf = folder.path / "strips.pdf";
    ProgramRun run;
    SimDial dial;
    dial.start_at(run.start_reading() + 2000).digit(2).pause(600).digit(3).pause(600).digit(4).pause(600);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.printer.answer_print(pdf.string());
    run.click_at(1000, GADGET_START_TOGGLE);
    const uint32_t end = 2000 + dial.end_ms();
    std::vector<StripPixels> strips;
    run.at(end - 50, [&] {
        for (int32_t image = IMAGE_STRIP_FIRST; image < IMAGE_STRIP_FIRST + 3; ++image) strips.push_back(StripPixels::of_image(image));
    });
    run.click_at(end, GADGET_START_TOGGLE);
    run.click_at(end + 100, GADGET_PRINT);
    run.click_at(end + 200, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(run.printer.dialogs_shown(), 1);
    EXPECT_EQ(run.printer.job_names(), std::vector<std::string>{"Wählprobe"});
    EXPECT_EQ(run.printer.jobs_ended(), 1);
    ASSERT_TRUE(fs::exists(pdf));
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        const StripPixels& strip = strips[size_t(slot - 1)];
        QImage top_left = render_part(pdf, 299, slot * 550 - 1, 2, 2);
        QImage bottom_right = render_part(pdf, 4299, slot * 550 + 499, 2, 2);
        ASSERT_FALSE(top_left.isNull());
        EXPECT_EQ(colour_at(top_left, 0, 0), rgb(255, 255, 255)) << "paper around the strip";
        EXPECT_EQ(colour_at(top_left, 1, 1), strip.at(0, 0));
        EXPECT_EQ(colour_at(bottom_right, 0, 0), strip.at(1399, 149));
        EXPECT_EQ(colour_at(bottom_right, 1, 1), rgb(255, 255, 255));
    }
    QImage below = render_part(pdf, 300, 4 * 550, 4000, 500);
    EXPECT_EQ(dark_pixels(below), 0) << "no fourth strip";
}

TEST(Printing, TheHelpViewPrintsBothPicturesAndTheWiringTable) {
    TempFolder folder("print");
    const fs::path pdf = folder.path / "help.pdf";
    ProgramRun run;
    run.printer.answer_print(pdf.string());
    run.click_at(1000, GADGET_HELP);
    run.click_at(1100, GADGET_HELP_PAGE);  // page 2: the view stays the help view
    run.click_at(1200, GADGET_PRINT);
    bool still_help = false;
    run.at(1300, [&] { still_help = !gadget_hidden(GADGET_HELP_PICTURE) && gadget_text(GADGET_HELP_PAGE) == ">>"; });
    run.click_at(1400, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    EXPECT_TRUE(still_help);
    ASSERT_TRUE(fs::exists(pdf));
    // The two pictures, stretched to 4500 x 1000, with their black drawings.
    EXPECT_GT(dark_pixels(render_part(pdf, 130, 100, 4500, 1000)), 10000);
    EXPECT_GT(dark_pixels(render_part(pdf, 130, 1400, 4500, 1000)), 10000);
    EXPECT_EQ(dark_pixels(render_part(pdf, 130, 1120, 4500, 260)), 0) << "paper between the pictures";
    // The heading, the column titles and rows 1..7 in "Arial" 60 (80 pixels high).
    EXPECT_GT(dark_pixels(render_part(pdf, 130, 2700, 3000, 80)), 2000) << "heading";
    for (int x : {130, 1530, 2200, 2440, 2680, 2930, 3430})
        EXPECT_GT(dark_pixels(render_part(pdf, x, 2900, 150, 80)), 200) << "column title at " << x;
    for (int row = 1; row <= 7; ++row)
        EXPECT_GT(dark_pixels(render_part(pdf, 130, 2900 + 100 * row, 400, 80)), 200) << "row " << row;
    EXPECT_GT(dark_pixels(render_part(pdf, 3430, 3200, 400, 80)), 200) << "remark of row 3";
    EXPECT_EQ(dark_pixels(render_part(pdf, 1530, 3000, 400, 80)), 0) << "row 1 has no maker";
}

TEST(Printing, ACancelledDialogPrintsNothing) {
    ProgramRun run;
    run.printer.answer_cancel();
    run.click_at(1000, GADGET_PRINT);
    run.click_at(1100, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(run.printer.dialogs_shown(), 1);
    EXPECT_TRUE(run.printer.job_names().empty());
    EXPECT_EQ(run.printer.jobs_ended(), 0);
}

}  // namespace
