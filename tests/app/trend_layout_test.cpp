// The trend laid out for the digits there are: points spread over the
// plot's width, the newest stretches' figures always shown, a stretch of
// one digit without a spread, labels that never overlap, and on paper a
// page filled with text of at least 9 points.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>

#include "app/report/report.h"
#include "app/report/trend_page.h"
#include "app/shell/app_state.h"
#include "app/shell/language.h"
#include "runtime/base/strings.h"
#include "runtime/graphics/drawing.h"
#include "tests/app/pdf_render.h"
#include "tests/app/program_run.h"
#include "tests/app/temp_folder.h"

using namespace platform::sim;
namespace fs = std::filesystem;

namespace {

std::string take_temp(int32_t start) {
    std::string text = temp_text(start);
    reset_temp(start);
    return text;
}

TEST(TrendLayout, TheDigitsThereAreSpreadOverTheWidth) {
    for (const TrendLayout* layout : {&TREND_SCREEN, &TREND_PAPER}) {
        const TrendLayout& l = *layout;
        EXPECT_EQ(trend_x(l, 0, 1), l.left) << "one digit stands at the start";
        for (int32_t count : {2, 3, 30, 5000}) {
            SCOPED_TRACE(count);
            EXPECT_EQ(trend_x(l, 0, count), l.left);
            EXPECT_EQ(trend_x(l, count - 1, count), l.right);
            const int32_t step = (l.right - l.left) / (count - 1);
            for (int32_t i : {1, count / 2, count - 2}) {
                if (i > 0) {
                    EXPECT_NEAR(trend_x(l, i, count) - trend_x(l, i - 1, count), step, 1) << i;
                }
            }
        }
    }
}

// Each label fits before the next one drawn, worded where it can, bare
// where only its number fits, not at all where not even that does; a
// label left out gives its room to the one before it.
TEST(TrendLayout, MarkLabelsNeverOverlap) {
    const int32_t gap = 8, right = 1000;
    const struct {
        const char* name;
        std::vector<int32_t> x, worded, bare;
        std::vector<MarkLabel> expected;
    } cases[] = {
        {"room for both words", {100, 200}, {92, 60}, {10, 10}, {{100, 92, true}, {200, 60, true}}},
        {"one pixel short of the word", {100, 200}, {93, 60}, {10, 10}, {{100, 10, false}, {200, 60, true}}},
        {"the number fits exactly", {100, 200}, {93, 60}, {92, 10}, {{100, 92, false}, {200, 60, true}}},
        {"not even the number", {100, 200}, {93, 60}, {93, 10}, {{100, 0, false}, {200, 60, true}}},
        {"the last against the right edge", {100, 940}, {50, 60}, {10, 10}, {{100, 50, true}, {940, 60, true}}},
        {"the last one pixel over it", {100, 941}, {50, 60}, {10, 10}, {{100, 50, true}, {941, 10, false}}},
        {"a label left out gives its room to the one before", {100, 190, 193}, {85, 60, 60}, {10, 10, 10},
         {{100, 85, true}, {190, 0, false}, {193, 60, true}}},
        {"one pixel more than that room", {100, 190, 193}, {86, 60, 60}, {10, 10, 10},
         {{100, 10, false}, {190, 0, false}, {193, 60, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MarkLabel> got(c.x.size());
        place_mark_labels(c.x.data(), c.worded.data(), c.bare.data(), int32_t(c.x.size()), gap, right, got.data());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].x, c.expected[k].x) << k;
            EXPECT_EQ(got[k].width, c.expected[k].width) << k;
            EXPECT_EQ(got[k].worded, c.expected[k].worded) << k;
        }
        for (size_t k = 0; k + 1 < got.size(); ++k) {
            for (size_t n = k + 1; n < got.size(); ++n) {
                if (got[k].width > 0 && got[n].width > 0) {
                    EXPECT_LE(got[k].x + got[k].width + gap, got[n].x) << k << " and " << n;
                }
            }
        }
    }
}

// Dials stretches of the given lengths, parted by "Justiert", and runs
// `look` on the trend shown afterwards.
void with_stretches(const std::vector<int>& lengths, std::vector<std::string> options, const std::function<void()>& look,
                    const fs::path& pdf = {}) {
    ProgramRun run;
    run.options = std::move(options);
    SimDial dial;
    dial.start_at(run.start_reading() + 2000);
    std::vector<uint32_t> marks;
    for (size_t s = 0; s < lengths.size(); ++s) {
        for (int i = 0; i < lengths[s]; ++i) {
            DialTiming timing;
            timing.break_ms = 62 + uint32_t(s % 4), timing.make_ms = 38 + uint32_t(i % 2);
            dial.digit(2 + i % 8, timing).pause(500);
        }
        marks.push_back(2000 + dial.end_ms() - 200);
    }
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.click_at(1000, GADGET_START_TOGGLE);
    for (size_t s = 0; s + 1 < marks.size(); ++s) run.click_at(marks[s], GADGET_MARK);
    const uint32_t end = 2000 + dial.end_ms();
    run.click_at(end, GADGET_START_TOGGLE);
    run.click_at(end + 50, GADGET_TREND);
    run.at(end + 100, look);
    if (!pdf.empty()) {
        run.printer.answer_print(pdf.string());
        run.click_at(end + 150, GADGET_PRINT);
    }
    run.dialogs.answer_message(platform::ANSWER_OK).answer_message(platform::ANSWER_YES);
    run.click_at(end + 200, GADGET_END);
    EXPECT_EQ(run.run(), 0);
}

// Measured as the window's picture draws them.
struct Measuring {
    Measuring() {
        create_image(990, 10, 10);
        begin_drawing(image_canvas(990));
        set_drawing_font(font_handle(FONT_REPORT));
    }
    ~Measuring() { end_drawing(); }
};

// However many stretches, the newest stretch's figures are shown, with as
// many before it as fit the two lines, and one older more would not.
TEST(TrendLayout, TheNewestStretchesFiguresAreAlwaysShown) {
    for (int stretches : {1, 3, 10, 40}) {
        SCOPED_TRACE(stretches);
        int32_t first = -1, lines = 0, lines_with_one_more = 0, counted = 0;
        with_stretches(std::vector<int>(size_t(stretches), 1), {}, [&] {
            const Measuring measuring;
            counted = session_stretches();
            first = first_stretch_shown(TREND_SUMMARIES);
            lines = stretch_block_lines(TREND_SUMMARIES, first);
            if (first > 0) lines_with_one_more = stretch_block_lines(TREND_SUMMARIES, first - 1);
        });
        ASSERT_EQ(counted, stretches);
        EXPECT_LE(lines, TREND_SUMMARIES.lines) << "the figures shown fit";
        EXPECT_LT(first, stretches) << "the newest is among them";
        if (stretches <= 3) {
            EXPECT_EQ(first, 0) << "all fit";
        }
        if (first > 0) {
            EXPECT_GT(lines_with_one_more, TREND_SUMMARIES.lines) << "one more would not fit";
        }
        if (stretches >= 10) {
            EXPECT_GT(first, 0) << "ten stretches do not all fit two lines";
        }
    }
}

// A stretch's spread needs two judged digits; "± 0,00" would vouch for an evenness not measured.
TEST(TrendLayout, AStretchOfOneDigitShowsNoSpread) {
    std::vector<std::string> texts;
    with_stretches({1, 2}, {}, [&] {
        for (int32_t s = 0; s < session_stretches(); ++s) texts.push_back(take_temp(stretch_text(stretch_summary(s))));
    });
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(std::regex_match(texts[0], std::regex("Abschnitt 1: [0-9]+,[0-9]{2} Hz, [0-9]+,[0-9] % zu, 1 Ziffer"))) << texts[0];
    EXPECT_TRUE(std::regex_match(texts[1], std::regex("Abschnitt 2 \\(justiert\\): [0-9]+,[0-9]{2} Hz ± [0-9]+,[0-9]{2}, "
                                                      "[0-9]+,[0-9] % zu ± [0-9]+,[0-9], 2 Ziffern")))
        << texts[1];
}

// The longest title the session can have stays clear of the legend, in
// either language.
TEST(TrendLayout, TheTitleStaysClearOfTheLegend) {
    for (const char* language : {"--language=de", "--language=en"}) {
        SCOPED_TRACE(language);
        int32_t title_end = 0, legend_start = 0;
        with_stretches({1}, {language}, [&] {   // the longest norm's name: Deutsche Bundespost
            app.session_count = SESSION_CAPACITY;   // the fullest title, for the width alone
            app.session[SESSION_CAPACITY - 1].stretch = SESSION_CAPACITY;
            app.session_dropped = 99999;
            const Measuring measuring;
            title_end = 8 + text_extent(take_temp(trend_title_text()).c_str());
            legend_start = TREND_WIDTH - 8 - text_extent(take_temp(trend_legend_text()).c_str());
            app.session_count = 1, app.session_dropped = 0;
            app.session[SESSION_CAPACITY - 1] = SessionDigit{};
        });
        EXPECT_LT(title_end + 16, legend_start);
    }
}

// Printed: the page's texts are PDF text of 10 points, none under 9 (the
// box of Liberation Sans' line is 1.117 em high), the plot and its labels
// among them, the newest stretch's figures below; the drawing fills the
// page's width and most of its height.
TEST(TrendLayout, PrintedTheTrendFillsThePageInTextOfAtLeastNinePoints) {
    TempFolder folder("trend-paper");
    const fs::path pdf = folder.path / "verlauf.pdf";
    with_stretches({3, 2, 1, 4}, {}, [] {}, pdf);
    std::string words;
    if (FILE* pipe = ::popen(("pdftotext -bbox '" + pdf.string() + "' -").c_str(), "r")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) words.append(buffer, got);
        ::pclose(pipe);
    }
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::set<std::string> seen;
    double smallest = 1e9, lowest = 0;
    for (auto it = std::sregex_iterator(words.begin(), words.end(), word); it != std::sregex_iterator(); ++it) {
        const double height = std::stod((*it)[4]) - std::stod((*it)[2]);
        smallest = std::min(smallest, height / 1.117);
        lowest = std::max(lowest, std::stod((*it)[4]));
        seen.insert((*it)[5]);
    }
    ASSERT_FALSE(seen.empty()) << words;
    EXPECT_GE(smallest, 9.0) << "points";
    for (const char* part : {"Hz", "12", "8", "50", "30", "Justiert", "Abschnitt", "4"}) EXPECT_TRUE(seen.count(part)) << part;
    EXPECT_GT(lowest, 842 * 0.6) << "the stretches' figures stand low on the page";
    const QImage page = render_page(pdf, 30);
    ASSERT_FALSE(page.isNull());
    int left = page.width(), right = 0, top = page.height(), bottom = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GT(right - left, page.width() * 8 / 10) << "across the page";
    EXPECT_GT(bottom - top, page.height() * 6 / 10) << "down the page";
}

}  // namespace
