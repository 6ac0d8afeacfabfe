// The eleventh digit of a test goes back into slot 1: from then on the
// window shows that one strip, so saving and printing take strip 1 alone,
// although images 32 to 40 still hold the older strips. Before either, the
// user is told which digits the picture or the page lacks, and may stop.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "app/shell/app_state.h"
#include "tests/app/pdf_render.h"
#include "tests/app/program_run.h"
#include "tests/app/strip_pixels.h"
#include "tests/app/temp_folder.h"

using namespace platform::sim;
namespace fs = std::filesystem;

namespace {

int32_t colour_of(QRgb p) { return qRed(p) | qGreen(p) << 8 | qBlue(p) << 16; }

TEST(SeriesWrap, AfterTheEleventhDigitOnlyStripOneIsSavedAndPrinted) {
    TempFolder folder("wrap");
    const fs::path bmp = folder.path / "elf.bmp", pdf = folder.path / "elf.pdf";
    ProgramRun run;
    SimDial dial;
    dial.start_at(run.start_reading() + 2000);
    for (int digit : {2, 3, 4, 5, 6, 7, 8, 9, 0, 2, 3}) dial.digit(digit).pause(700);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.dialogs.answer_message(platform::ANSWER_OK);
    // Saving: the file, then the question about the strips: "Nein" saves nothing; again, "Ja" saves.
    run.dialogs.answer_file(bmp.string()).answer_message(platform::ANSWER_NO);
    run.dialogs.answer_file(bmp.string()).answer_message(platform::ANSWER_YES).answer_message(platform::ANSWER_OK);
    run.dialogs.answer_message(platform::ANSWER_YES);   // printing: the same question, "Ja"
    run.printer.answer_print(pdf.string());
    run.click_at(1000, GADGET_START_TOGGLE);
    const uint32_t end = 2000 + dial.end_ms();
    StripPixels newest, older;
    run.at(end - 100, [&] {
        newest = StripPixels::of_image(IMAGE_STRIP_FIRST);
        older = StripPixels::of_image(IMAGE_STRIP_FIRST + 1);
    });
    run.click_at(end, GADGET_START_TOGGLE);
    bool saved_after_no = true;
    run.click_at(end + 100, GADGET_SAVE);
    run.at(end + 150, [&] { saved_after_no = fs::exists(bmp); });
    run.click_at(end + 200, GADGET_SAVE);
    run.click_at(end + 300, GADGET_PRINT);
    run.click_at(end + 400, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    ASSERT_EQ(newest.width, 1400);
    ASSERT_EQ(older.width, 1400) << "slot 2 still holds the second digit's strip";

    EXPECT_FALSE(saved_after_no) << "\"Nein\" saves nothing";
    std::vector<std::string> told;
    for (const AskedDialog& asked : run.dialogs.asked())
        if (asked.kind == DialogKind::MESSAGE && asked.title != "COM Port Information") told.push_back(asked.title + ": " + asked.text);
    const std::string lacking = "Nach zehn Ziffern beginnen die Streifen wieder vorn: das Fenster zeigt nur noch den Streifen der "
                                "Ziffer 11 dieser Prüfung, nicht die der ersten 10 von 11 Ziffern.\n\n";
    const std::string save_question = "Prüfstreifen speichern: " + lacking +
                                      "Die Messwerte aller Ziffern speichert der Dateityp \"Messwerte CSV\".\n\n"
                                      "Trotzdem nur diese Streifen als Bild speichern?";
    EXPECT_EQ(told, (std::vector<std::string>{
                        save_question, save_question, "Erfolg !: Prüfstreifen wurde gespeichert\n" + bmp.string(),
                        "Prüfstreifen drucken: " + lacking +
                            "Der Bericht druckt die Messwerte aller Ziffern (\"Bericht\", dann \"Druck Prüfstreifen / Hilfe\").\n\n"
                            "Trotzdem nur diese Streifen drucken?"}));

    // Saved: strip 1 at y 0, black everywhere below it.
    QImage picture(QString::fromStdString(bmp.string()));
    ASSERT_EQ(picture.size(), QSize(1400, 1600));
    int strip_mismatches = 0, lit_below = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 1400; x += 3) strip_mismatches += colour_of(picture.pixel(x, y)) != newest.at(x, y) ? 1 : 0;
    for (int y = 150; y < 1600; y += 2)
        for (int x = 0; x < 1400; x += 3) lit_below += (picture.pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
    EXPECT_EQ(strip_mismatches, 0);
    EXPECT_EQ(lit_below, 0) << "no second strip, nor any other";

    // Printed: strip 1 at 300, 550 stretched to 4000 x 500, nothing else on the page.
    EXPECT_EQ(run.printer.jobs_ended(), 1);
    ASSERT_TRUE(fs::exists(pdf));
    const QImage top_left = render_part(pdf, 299, 549, 2, 2);
    const QImage bottom_right = render_part(pdf, 4299, 1049, 2, 2);
    ASSERT_FALSE(top_left.isNull());
    ASSERT_FALSE(bottom_right.isNull());
    EXPECT_EQ(colour_at(top_left, 1, 1), newest.at(0, 0));
    EXPECT_EQ(colour_at(bottom_right, 0, 0), newest.at(1399, 149));
    const QImage page = render_page(pdf, 60);   // 10 page pixels to one
    ASSERT_FALSE(page.isNull());
    int outside = 0, inside = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const bool drawn = (page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            const bool in_strip_one = x >= 29 && x <= 431 && y >= 54 && y <= 106;
            (in_strip_one ? inside : outside) += drawn ? 1 : 0;
        }
    EXPECT_GT(inside, 400 * 50 / 2);
    EXPECT_EQ(outside, 0) << "strips 2 to 10 are not printed";
}

// The question comes exactly when the window no longer shows every strip
// of the test: not after ten digits, after twelve for the first ten, and
// after the ideal dial for all of them; with "Nein" nothing is saved.
TEST(SeriesWrap, TheQuestionNamesTheDigitsThePictureLacks) {
    struct Case {
        int digits;
        bool ideal_after;
        const char* question;   // "" for none
    };
    const Case cases[] = {
        {10, false, ""},
        {12, false, "Nach zehn Ziffern beginnen die Streifen wieder vorn: das Fenster zeigt nur noch die Streifen der "
                    "Ziffern 11 bis 12 dieser Prüfung, nicht die der ersten 10 von 12 Ziffern."},
        {3, true, "Das Beispiel des idealen Nummernschalters hat die Streifen dieser Prüfung ersetzt: keiner ihrer 3 "
                  "Ziffern ist mehr im Fenster."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        TempFolder folder("wrap-question");
        const fs::path bmp = folder.path / "streifen.bmp";
        ProgramRun run;
        SimDial dial;
        dial.start_at(run.start_reading() + 2000);
        for (int i = 0; i < c.digits; ++i) dial.digit(2 + i % 8).pause(700);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.dialogs.answer_message(platform::ANSWER_OK).answer_file(bmp.string());
        if (c.question[0] != '\0') run.dialogs.answer_message(platform::ANSWER_NO);
        else run.dialogs.answer_message(platform::ANSWER_OK);   // "Erfolg !"
        run.click_at(1000, GADGET_START_TOGGLE);
        const uint32_t end = 2000 + dial.end_ms();
        run.click_at(end, GADGET_START_TOGGLE);
        if (c.ideal_after) run.click_at(end + 50, GADGET_IDEAL);
        run.click_at(end + 100, GADGET_SAVE);
        run.dialogs.answer_message(platform::ANSWER_YES);   // the unsaved series at the end
        run.click_at(end + 200, GADGET_END);
        EXPECT_EQ(run.run(), 0);
        const auto& asked = run.dialogs.asked();
        ASSERT_GE(asked.size(), 3u);
        const AskedDialog& after_file = asked[2];
        if (c.question[0] == '\0') {
            EXPECT_EQ(after_file.title, "Erfolg !");
            EXPECT_TRUE(fs::exists(bmp));
            continue;
        }
        EXPECT_EQ(after_file.title, "Prüfstreifen speichern");
        EXPECT_EQ(after_file.text.substr(0, after_file.text.find("\n\n")), c.question);
        EXPECT_FALSE(fs::exists(bmp));
    }
}

}  // namespace
