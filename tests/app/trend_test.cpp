// The trend of an adjusting session: a governor brought from about 8.5 Hz
// to 10 Hz in three stretches, the first two parted by a click on
// "Justiert" during the test, the last begun by switching the test off and
// on; a digit held up by the computer among them. The stretches' means and
// spreads are read back against the dialled periods, a few pixels of the
// plot probed, the page printed and the session's CSV parsed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/report/report.h"
#include "app/report/trend_page.h"
#include "app/shell/app_state.h"
#include "tests/app/csv_reader.h"
#include "tests/app/pdf_render.h"
#include "tests/app/program_run.h"
#include "tests/app/strip_pixels.h"
#include "tests/app/temp_folder.h"

using namespace platform::sim;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t DIAL_START_MS = 2000;
constexpr int PER_STRETCH = 70;
constexpr int STALLED = PER_STRETCH + 10;   // a digit 5 of stretch 2, held up 120 ms: its gauges lie

// Each stretch alternates two periods of the digit 2 (one period each): 117
// and 119 ms, then 107 and 109, then 99 and 101.
constexpr uint32_t BREAKS[3][2] = {{72, 74}, {66, 68}, {61, 63}};
constexpr uint32_t MAKE[3] = {45, 41, 38};

int32_t centi_hz(uint32_t period_ms) { return int32_t((200000 / period_ms + 1) / 2); }   // 100000 / period, rounded

struct Expected {
    std::vector<double> frequency, closed;
};

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum / double(v.size());
}

double sample_spread(const std::vector<double>& v) {
    const double m = mean(v);
    double sum = 0;
    for (double x : v) sum += (x - m) * (x - m);
    return std::sqrt(sum / double(v.size() - 1));
}

struct Session {
    explicit Session(const fs::path& folder) : pdf(folder / "verlauf.pdf"), csv(folder / "verlauf") {
        dial.start_at(run.start_reading() + DIAL_START_MS);
        uint32_t first_test_end = 0;
        for (int s = 0; s < 3; ++s) {
            for (int i = 0; i < PER_STRETCH; ++i) {
                const int index = s * PER_STRETCH + i;
                DialTiming t;
                t.break_ms = BREAKS[s][i % 2], t.make_ms = MAKE[s];
                if (index == STALLED) {
                    dial.digit(5, t).pause(500);
                    continue;
                }
                dial.digit(2, t).pause(500);
                const uint32_t period = t.break_ms + t.make_ms;
                expected[s].frequency.push_back(centi_hz(period) / 100.0);
                expected[s].closed.push_back(std::floor(t.make_ms * 1000.0 / period + 0.5) / 10.0);
            }
            if (s == 0) mark_at = DIAL_START_MS + dial.end_ms() - 200;   // between the stretches' digits
            if (s == 1) {
                first_test_end = DIAL_START_MS + dial.end_ms();
                dial.pause(1500);   // the test off and on again meanwhile
            }
        }
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.printer.answer_print(pdf.string());
        run.dialogs.answer_message(platform::ANSWER_OK);   // the port found at start
        run.dialogs.answer_file(csv.string(), 0).answer_message(platform::ANSWER_OK);
        run.click_at(1000, GADGET_START_TOGGLE);
        for (const DialEdge& e : dial.edges(DIAL_NSI))
            if (e.digit == STALLED) {
                run.stall_at(DIAL_START_MS + e.at_ms + 63, 120);
                break;
            }
        run.click_at(mark_at, GADGET_MARK);
        run.click_at(first_test_end + 200, GADGET_START_TOGGLE);   // off ...
        run.click_at(first_test_end + 700, GADGET_START_TOGGLE);   // ... and on: a new stretch
        run.click_at(first_test_end + 900, GADGET_TREND);          // the trend shown while the test runs
        const uint32_t end = DIAL_START_MS + dial.end_ms();
        run.at(end - 100, [this] { shown_during_test = app.trend_shown == 1 && !gadget_hidden(GADGET_TREND_PICTURE); });
        run.click_at(end, GADGET_START_TOGGLE);   // the trend stays in view
        run.at(end + 150, [this] {
            count = app.session_count;
            for (int32_t i = 0; i < session_stretches(); ++i) stretches.push_back(stretch_summary(i));
            for (int32_t i = 0; i < app.session_count; ++i) {
                frequency.push_back(app.session[i].frequency_centi_hz);
                faults.push_back(app.session[i].faults);
            }
            image = StripPixels::of_image(IMAGE_TREND);
            visible = !gadget_hidden(GADGET_TREND_PICTURE) && gadget_hidden(GADGET_STRIP_AREA);
        });
        run.click_at(end + 200, GADGET_PRINT);
        run.click_at(end + 300, GADGET_SAVE);
        run.click_at(end + 400, GADGET_END);
        exit_code = run.run();
    }

    ProgramRun run;
    SimDial dial;
    fs::path pdf, csv;
    uint32_t mark_at = 0;
    Expected expected[3];
    int32_t count = 0;
    std::vector<StretchSummary> stretches;
    std::vector<int32_t> frequency, faults;
    StripPixels image;
    bool visible = false, shown_during_test = false;
    int exit_code = -1;
};

class Trend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TempFolder("trend");
        session = new Session(folder->path);
    }
    static void TearDownTestSuite() {
        delete session;
        delete folder;
    }
    static TempFolder* folder;
    static Session* session;
};
TempFolder* Trend::folder = nullptr;
Session* Trend::session = nullptr;

TEST_F(Trend, TheStretchesMeansAndSpreadsAreTheDialledOnes) {
    ASSERT_EQ(session->exit_code, 0);
    EXPECT_EQ(session->count, 3 * PER_STRETCH);
    ASSERT_EQ(session->stretches.size(), 3u);
    const int marks[3] = {MARK_NEW_TEST, MARK_ADJUSTED, MARK_NEW_TEST};
    for (size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(s + 1);
        const StretchSummary& got = session->stretches[s];
        const Expected& e = session->expected[s];
        EXPECT_EQ(got.mark, marks[s]);
        EXPECT_EQ(got.digits, PER_STRETCH);
        EXPECT_EQ(got.judged, int32_t(e.frequency.size())) << "the stalled digit is out of the means";
        EXPECT_NEAR(got.frequency_mean, mean(e.frequency), 1e-9);
        EXPECT_NEAR(got.frequency_spread, sample_spread(e.frequency), 1e-9);
        EXPECT_NEAR(got.closed_mean, mean(e.closed), 1e-9);
        EXPECT_NEAR(got.closed_spread, sample_spread(e.closed), 1e-9);
    }
    EXPECT_TRUE(session->stretches[0].frequency_mean < 8.6 && session->stretches[2].frequency_mean > 9.9) << "8.5 to 10 Hz";
    EXPECT_TRUE(session->faults.at(STALLED) & FAULT_NOT_MEASURABLE);
}

constexpr int32_t INK = rgb(0, 0, 0);
constexpr int32_t RED = rgb(190, 0, 0);

TEST_F(Trend, PointsBandAndMarksLandWhereTheyShould) {
    const StripPixels& image = session->image;
    ASSERT_TRUE(session->visible);
    EXPECT_TRUE(session->shown_during_test) << "opened during the test, it stayed";
    ASSERT_EQ(image.width, TREND_WIDTH);
    ASSERT_EQ(image.height, TREND_HEIGHT);
    const int32_t n = session->count;
    // Stretch 1 is too slow (red), stretch 3 within the band (black).
    for (int32_t i : {0, 1, 35, 2 * PER_STRETCH, 3 * PER_STRETCH - 1}) {
        SCOPED_TRACE(i);
        const int32_t x = trend_x(TREND_SCREEN, i, n), y = trend_frequency_y(TREND_SCREEN, session->frequency[size_t(i)]);
        EXPECT_EQ(image.at(x, y), i < PER_STRETCH ? RED : INK);
    }
    EXPECT_EQ(trend_x(TREND_SCREEN, 0, n), TREND_SCREEN.left);
    EXPECT_EQ(trend_x(TREND_SCREEN, n - 1, n), TREND_SCREEN.right) << "spread over the width, the start kept";
    // The stalled digit: hollow, its centre shows what lies behind it.
    const int32_t sx = trend_x(TREND_SCREEN, STALLED, n), sy = trend_frequency_y(TREND_SCREEN, session->frequency[STALLED]);
    EXPECT_NE(image.at(sx, sy), INK);
    EXPECT_EQ(image.at(sx - TREND_SCREEN.point / 2, sy - TREND_SCREEN.point / 2), INK) << "its outline";
    // The band between 9.09 and 11.11 Hz, left of the first point.
    EXPECT_EQ(image.at(TREND_SCREEN.left - 4, trend_frequency_y(TREND_SCREEN, 1050)), rgb(200, 240, 200));
    EXPECT_EQ(image.at(TREND_SCREEN.left - 4, trend_frequency_y(TREND_SCREEN, 1200)), rgb(177, 255, 255)) << "above the band";
    EXPECT_EQ(image.at(TREND_SCREEN.left - 4, trend_frequency_y(TREND_SCREEN, 1000)), rgb(0, 140, 0)) << "the norm";
    // Marks between the stretches, in the closed share's plot too.
    for (int32_t boundary : {PER_STRETCH, 2 * PER_STRETCH}) {
        const int32_t x = (trend_x(TREND_SCREEN, boundary - 1, n) + trend_x(TREND_SCREEN, boundary, n)) / 2;
        EXPECT_EQ(image.at(x, TREND_SCREEN.closed_bottom - 1), rgb(0, 0, 170)) << "mark at " << boundary;
    }
    EXPECT_NE(image.at((trend_x(TREND_SCREEN, 9, n) + trend_x(TREND_SCREEN, 10, n)) / 2, TREND_SCREEN.closed_bottom - 1), rgb(0, 0, 170)) << "no mark inside a stretch";
}

TEST_F(Trend, PrintsOnOnePageAndSavesTheSessionsCsv) {
    const std::string info = [&] {
        std::string out;
        if (FILE* pipe = ::popen(("pdfinfo '" + session->pdf.string() + "'").c_str(), "r")) {
            char buffer[4096];
            for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
            ::pclose(pipe);
        }
        return out;
    }();
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    const QImage page = render_page(session->pdf, 50);
    EXPECT_GT(non_white_pixels(page), 1000) << "the plot";
    const fs::path file = session->csv.string() + ".csv";
    ASSERT_TRUE(fs::exists(file)) << "the extension added";
    std::string bytes;
    const auto lines = read_csv(file, &bytes);
    ASSERT_EQ(lines.size(), size_t(1 + 3 * PER_STRETCH));
    const int stretch = csv_column(lines[0], "Abschnitt"), hz = csv_column(lines[0], "Frequenz Hz"),
              verdict = csv_column(lines[0], "Urteil");
    ASSERT_GE(stretch, 0);
    ASSERT_GE(hz, 0);
    ASSERT_GE(verdict, 0);
    for (int i = 0; i < 3 * PER_STRETCH; ++i) {
        SCOPED_TRACE(i);
        const auto& f = lines[size_t(i + 1)];
        EXPECT_EQ(f.at(0), std::to_string(i + 1));
        EXPECT_EQ(f.at(size_t(stretch)), std::to_string(i / PER_STRETCH + 1));
    }
    EXPECT_EQ(lines[1].at(size_t(hz)), "8,55");
    EXPECT_EQ(lines[size_t(STALLED + 1)].at(size_t(verdict)), "nicht messbar – neu wählen");
    EXPECT_EQ(read_csv(file, &bytes, ";,\t"), lines) << "decimal commas stay inside their fields";
}

// "Justiert" before any digit, or twice without a digit between, makes no
// empty stretch; a mark then a new test is one stretch boundary.
TEST(TrendMarks, OnlyDigitsMakeAStretch) {
    ProgramRun run;
    SimDial dial;
    dial.start_at(run.start_reading() + DIAL_START_MS).pause(500).digit(2).pause(1000).digit(3).pause(1000);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.click_at(1000, GADGET_START_TOGGLE);
    run.click_at(1500, GADGET_MARK);                       // before any digit
    const uint32_t between = DIAL_START_MS + 1500;
    run.click_at(between, GADGET_MARK);
    run.click_at(between + 50, GADGET_MARK);               // twice
    const uint32_t end = DIAL_START_MS + dial.end_ms();
    std::vector<int32_t> stretches, marks;
    bool mark_usable_off = true, mark_usable_on = false;
    run.at(1200, [&] { mark_usable_on = gadget_enabled(GADGET_MARK); });
    run.click_at(end, GADGET_START_TOGGLE);
    run.at(end + 50, [&] {
        mark_usable_off = gadget_enabled(GADGET_MARK);
        for (int32_t i = 0; i < app.session_count; ++i) {
            stretches.push_back(app.session[i].stretch);
            marks.push_back(app.session[i].mark);
        }
    });
    run.click_at(end + 100, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(stretches, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(marks, (std::vector<int32_t>{MARK_NEW_TEST, MARK_ADJUSTED}));
    EXPECT_TRUE(mark_usable_on);
    EXPECT_FALSE(mark_usable_off);
}

// Clearing asks first; "Nein" keeps the session, "Ja" empties it. The
// series of the test stays in the report either way.
TEST(TrendClear, AsksFirst) {
    ProgramRun run;
    SimDial dial;
    dial.start_at(run.start_reading() + DIAL_START_MS).digit(4).pause(700);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.dialogs.answer_message(platform::ANSWER_OK).answer_message(platform::ANSWER_NO).answer_message(platform::ANSWER_YES);
    run.click_at(1000, GADGET_START_TOGGLE);
    const uint32_t end = DIAL_START_MS + dial.end_ms();
    run.click_at(end, GADGET_START_TOGGLE);
    run.click_at(end + 100, GADGET_TREND);
    int32_t after_no = -1, after_yes = -1, rows = -1;
    bool clear_shown = false;
    run.at(end + 150, [&] { clear_shown = !gadget_hidden(GADGET_TREND_CLEAR); });
    run.click_at(end + 200, GADGET_TREND_CLEAR);
    run.at(end + 250, [&] { after_no = app.session_count; });
    run.click_at(end + 300, GADGET_TREND_CLEAR);
    run.at(end + 350, [&] {
        after_yes = app.session_count;
        rows = report_rows();
    });
    run.click_at(end + 400, GADGET_PRINT);   // keeps the series, so the end asks nothing
    run.printer.answer_print((fs::temp_directory_path() / ("wp-trend-clear-" + std::to_string(::getpid()) + ".pdf")).string());
    run.click_at(end + 500, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    EXPECT_TRUE(clear_shown);
    EXPECT_EQ(after_no, 1);
    EXPECT_EQ(after_yes, 0);
    EXPECT_EQ(rows, 1);
    std::vector<std::string> questions;
    for (const AskedDialog& asked : run.dialogs.asked())
        if (asked.title == "Verlauf löschen") questions.push_back(asked.text);
    EXPECT_EQ(questions, std::vector<std::string>(2, "Den Verlauf der Sitzung mit 1 Ziffer löschen?\n\nEr wurde weder gespeichert noch gedruckt."));
    fs::remove(fs::temp_directory_path() / ("wp-trend-clear-" + std::to_string(::getpid()) + ".pdf"));
}

}  // namespace

namespace {

// The trend of a few digits under the options given, read while the run lasts.
struct SmallTrend {
    StripPixels image;
    int32_t y_break_65 = 0, y_break_60 = 0, y_break_70 = 0, y_break_66 = 0, y_break_62 = 0;   // English: % break
    int32_t x_last = 0;
};

SmallTrend small_trend(std::vector<std::string> options) {
    SmallTrend seen;
    SimDial dial(DIAL_WIRED_ALL);
    ProgramRun run;
    run.options = std::move(options);
    dial.start_at(run.start_reading() + 2000);
    for (int i = 0; i < 3; ++i) dial.pulses(std::vector<DialPulse>(3, DialPulse{66, 34})).pause(700);
    dial.pulses(std::vector<DialPulse>(3, DialPulse{62, 38})).pause(700);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.dialogs.answer_message(platform::ANSWER_OK);
    run.click_at(1000, GADGET_START_TOGGLE);
    const uint32_t end = 2000 + dial.end_ms();
    run.click_at(end, GADGET_START_TOGGLE);
    run.click_at(end + 100, GADGET_TREND);
    run.at(end + 200, [&] {
        seen.image = StripPixels::of_image(IMAGE_TREND);
        // Closed shares in permille for the break shares named.
        seen.y_break_65 = trend_closed_y(TREND_SCREEN, 350);
        seen.y_break_60 = trend_closed_y(TREND_SCREEN, 400);
        seen.y_break_70 = trend_closed_y(TREND_SCREEN, 300);
        seen.y_break_66 = trend_closed_y(TREND_SCREEN, 340);
        seen.y_break_62 = trend_closed_y(TREND_SCREEN, 380);
        seen.x_last = trend_x(TREND_SCREEN, 3, 4);
    });
    run.dialogs.answer_message(platform::ANSWER_YES);   // the unsaved series at the end
    run.click_at(end + 300, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    return seen;
}

constexpr int32_t BAND_GREEN = rgb(200, 240, 200);
constexpr int32_t BACKGROUND = rgb(177, 255, 255);

}  // namespace

// In English the lower plot shows percent break, turned over: more break
// higher up, the GPO's band 63 to 72 % break, the German dial at 62 % red.
TEST(TrendInEnglish, TheBreakPlotRunsUpwardsWithTheNormsBand) {
    const SmallTrend t = small_trend({"--language=en", "--norm=gb"});
    ASSERT_GT(t.image.width, 0);
    EXPECT_LT(t.y_break_70, t.y_break_60) << "more break stands higher";
    EXPECT_EQ(t.image.at(TREND_SCREEN.left - 4, t.y_break_65), BAND_GREEN);
    EXPECT_EQ(t.image.at(TREND_SCREEN.left - 4, t.y_break_60), BACKGROUND) << "below the band";
    EXPECT_EQ(t.image.at(TREND_SCREEN.left - 4, t.y_break_66), rgb(0, 140, 0)) << "the norm's 66 %";
    EXPECT_EQ(t.image.at(t.x_last, t.y_break_62), RED) << "62 % break is out of the GPO's band";
}

// The Bell System gives no tolerance of the break share: no band, no line
// in that plot; the pulse speed's band stays.
TEST(TrendInEnglish, WithoutASourcedToleranceTheShareHasNoBand) {
    const SmallTrend t = small_trend({"--norm=us"});
    for (int32_t permille = 200; permille <= 600; permille += 20)
        EXPECT_EQ(t.image.at(TREND_SCREEN.left - 4, trend_closed_y(TREND_SCREEN, permille)), BACKGROUND) << permille;
    EXPECT_EQ(t.image.at(TREND_SCREEN.left - 4, trend_frequency_y(TREND_SCREEN, 1000)), rgb(0, 140, 0)) << "the speed's norm";
    EXPECT_EQ(t.image.at(TREND_SCREEN.left - 4, trend_frequency_y(TREND_SCREEN, 1030)), BAND_GREEN);
    EXPECT_EQ(t.image.at(t.x_last, trend_closed_y(TREND_SCREEN, 380)), INK) << "the share is not judged: black";
}

// A stretch's figures come from its judged digits only: a bouncing digit
// is in its count but out of its mean and spread. Each stretch's means are
// drawn as lines over its own digits, at the heights of the means.
TEST(TrendFigures, ABouncingDigitStaysOutOfItsStretchAndEachMeanLineCoversItsOwnDigits) {
    ProgramRun run;
    SimDial dial;
    dial.start_at(run.start_reading() + DIAL_START_MS);
    const uint32_t breaks[3] = {62, 64, 66};
    for (uint32_t b : breaks) {
        DialTiming t;
        t.break_ms = b;
        dial.digit(3, t).pause(800);
        if (b == 64) dial.digit(3).bounce(DIAL_NSI, 3, 1, 3).pause(800);   // the second make bounces
    }
    const uint32_t mark = DIAL_START_MS + dial.end_ms() - 400;
    DialTiming slow;
    slow.break_ms = 70, slow.make_ms = 50;
    dial.digit(3, slow).pause(800).digit(3, slow).pause(800);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.click_at(1000, GADGET_START_TOGGLE);
    run.click_at(mark, GADGET_MARK);
    const uint32_t end = DIAL_START_MS + dial.end_ms();
    run.click_at(end, GADGET_START_TOGGLE);
    run.click_at(end + 50, GADGET_TREND);
    std::vector<StretchSummary> stretches;
    std::vector<int32_t> faults;
    StripPixels image;
    run.at(end + 100, [&] {
        for (int32_t i = 0; i < session_stretches(); ++i) stretches.push_back(stretch_summary(i));
        for (int32_t i = 0; i < app.session_count; ++i) faults.push_back(session_digit(i).faults);
        image = StripPixels::of_image(IMAGE_TREND);
    });
    run.click_at(end + 200, GADGET_END);
    run.dialogs.answer_message(platform::ANSWER_YES);   // end unsaved
    EXPECT_EQ(run.run(), 0);
    ASSERT_EQ(faults.size(), 6u);
    EXPECT_TRUE(faults[2] & FAULT_BOUNCE);
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_EQ(stretches[0].digits, 4);
    EXPECT_EQ(stretches[0].judged, 3) << "the bouncing digit is no measurement of the governor";
    // Periods of 100, 102 and 104 ms: 10.00, 9.80 and 9.62 Hz; 38, 37.3 and 36.5 % closed.
    const std::vector<double> hz = {10.0, 9.8, 9.62}, closed = {38.0, 37.3, 36.5};
    EXPECT_NEAR(stretches[0].frequency_mean, mean(hz), 1e-9);
    EXPECT_NEAR(stretches[0].frequency_spread, sample_spread(hz), 1e-9);
    EXPECT_NEAR(stretches[0].closed_mean, mean(closed), 1e-9);
    EXPECT_NEAR(stretches[0].closed_spread, sample_spread(closed), 1e-9);
    EXPECT_EQ(stretches[1].judged, 2);
    ASSERT_FALSE(image.empty());
    const int32_t orange = rgb(230, 120, 0);
    const int32_t first_y = trend_closed_y(TREND_SCREEN, stretches[0].closed_mean * 10.0), second_y = trend_closed_y(TREND_SCREEN, stretches[1].closed_mean * 10.0);
    ASSERT_NE(first_y, second_y);
    // Between the first stretch's first two points, clear of them, at the mean's height.
    EXPECT_EQ(image.at((trend_x(TREND_SCREEN, 0, 6) + trend_x(TREND_SCREEN, 1, 6)) / 2, first_y), orange) << "the first stretch's share mean";
    EXPECT_EQ(image.at((trend_x(TREND_SCREEN, 4, 6) + trend_x(TREND_SCREEN, 5, 6)) / 2, second_y), orange) << "the second stretch's share mean";
    // The first line ends 3 pixels past its last digit, before the mark and the next stretch's first digit.
    EXPECT_EQ(image.at(trend_x(TREND_SCREEN, 3, 6) + 3, first_y), orange);
    EXPECT_NE(image.at(trend_x(TREND_SCREEN, 3, 6) + 4, first_y), orange) << "one digit too many";
    EXPECT_NE(image.at(trend_x(TREND_SCREEN, 4, 6), first_y), orange);
}
