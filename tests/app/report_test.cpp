// The series report: every digit of the test kept in dialling order, the
// rows and summary read back, the drawn report and its pages, the report
// printed on as many pages as it needs, and the CSV export parsed back
// against the simulated dial's true edges.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/report/report.h"
#include "app/report/report_cells.h"
#include "app/report/report_page.h"
#include "app/shell/app_state.h"
#include "runtime/base/strings.h"
#include "tests/app/csv_reader.h"
#include "tests/app/pdf_render.h"
#include "tests/app/program_run.h"
#include "tests/app/strip_pixels.h"
#include "tests/app/temp_folder.h"

using namespace platform::sim;
namespace fs = std::filesystem;

namespace {

// A row as plain values and texts, copied out during the run.
struct Row {
    ReportRow values;
    std::string frequency, closed, verdict, note;
};

struct Summary {
    ReportSummary values;
    std::string verdict;
};

std::string take_temp(int32_t start) {
    std::string text = temp_text(start);
    reset_temp(start);
    return text;
}

std::vector<Row> read_rows() {
    std::vector<Row> rows;
    for (int32_t i = 0; i < report_rows(); ++i) {
        Row row{report_row(i), "", "", "", ""};
        row.frequency = take_temp(column_text(COLUMN_FREQUENCY_CELL, row.values));
        row.closed = take_temp(column_text(COLUMN_CLOSED_CELL, row.values));
        row.verdict = take_temp(digit_verdict(row.values.faults));
        row.note = take_temp(timing_note(row.values));
        rows.push_back(row);
    }
    return rows;
}

Summary read_summary() {
    Summary summary{report_summary(), ""};
    summary.verdict = take_temp(series_verdict(summary.values));
    return summary;
}

// The series 2 to 0: digit 3 with a slow first break, digit 4 with nsr back
// at rest 30 ms before the last closing, digit 5 too slow, digit 7 with too
// short a make; the others as a good dial.
struct ReportedSeries {
    static constexpr int DIGITS[9] = {2, 3, 4, 5, 6, 7, 8, 9, 0};

    explicit ReportedSeries(const fs::path& folder) : pdf(folder / "report.pdf"), csv(folder / "reihe.bmp") {
        dial.start_at(run.start_reading() + 2000);
        for (int digit : DIGITS) {
            DialTiming timing;
            if (digit == 3) timing.first_break_ms = 90;
            if (digit == 4) timing.nsr_early_ms = 30;
            if (digit == 5) timing.break_ms = 70, timing.make_ms = 45;
            if (digit == 7) timing.break_ms = 80, timing.make_ms = 20;
            dial.digit(digit, timing).pause(700);
        }
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.printer.answer_print(pdf.string());
        run.dialogs.answer_message(platform::ANSWER_OK);  // the port found at start
        run.dialogs.answer_file(csv.string(), 1).answer_message(platform::ANSWER_OK);
        run.click_at(1000, GADGET_START_TOGGLE);
        const uint32_t end = 2000 + dial.end_ms();
        run.at(end - 100, [this] { enabled_during_test = gadget_enabled(GADGET_REPORT); });
        run.click_at(end, GADGET_START_TOGGLE);
        run.click_at(end + 100, GADGET_REPORT);
        run.at(end + 150, [this] {
            rows = read_rows();
            summary = read_summary();
            image = StripPixels::of_image(IMAGE_REPORT);
            report_visible = !gadget_hidden(GADGET_REPORT_PICTURE) && gadget_hidden(GADGET_STRIP_AREA);
            page_buttons_hidden = gadget_hidden(GADGET_REPORT_BACK) && gadget_hidden(GADGET_REPORT_ON);
        });
        run.click_at(end + 200, GADGET_PRINT);
        run.click_at(end + 300, GADGET_SAVE);
        run.at(end + 400, [this] { strips_after_save = !gadget_hidden(GADGET_STRIP_AREA) && gadget_hidden(GADGET_REPORT_PICTURE); });
        run.click_at(end + 500, GADGET_END);
        exit_code = run.run();
    }

    // True times of a digit's edges of one contact, from its first nsi opening.
    std::vector<int32_t> true_edges(int digit_index, DialContact contact) const {
        uint32_t first_opening = 0;
        for (const DialEdge& e : dial.edges(DIAL_NSI))
            if (e.digit == digit_index) {
                first_opening = e.at_ms;
                break;
            }
        std::vector<int32_t> times;
        for (const DialEdge& e : dial.edges(contact))
            if (e.digit == digit_index) times.push_back(int32_t(e.at_ms - first_opening));
        return times;
    }

    ProgramRun run;
    SimDial dial;
    fs::path pdf, csv;
    std::vector<Row> rows;
    Summary summary{};
    StripPixels image;
    bool enabled_during_test = true, report_visible = false, strips_after_save = false, page_buttons_hidden = false;
    int exit_code = -1;
};

std::string command_output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The line above the summary, on screen.
constexpr int FOOT_Y = REPORT_FIRST_ROW_Y + REPORT_SCREEN_ROWS * REPORT_ROW_PITCH;

bool reddish(int r, int g, int b) { return r > 150 && g < 80 && b < 80; }
bool greenish(int r, int g, int b) { return g > 80 && r < 60 && b < 60; }

// Pixels of a box of the drawn report that the text's colour tints (text is antialiased).
int count_tinted(const StripPixels& image, int x, int y, int w, int h, bool (*tint)(int, int, int)) {
    int count = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            const int32_t c = image.at(xx, yy);
            count += tint(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
        }
    return count;
}

int count_dark(const StripPixels& image, int x, int y, int w, int h) {
    return count_tinted(image, x, y, w, h, [](int r, int g, int b) { return r + g + b < 200; });
}

class Report : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TempFolder("report");
        series = new ReportedSeries(folder->path);
    }
    static void TearDownTestSuite() {
        delete series;
        delete folder;
    }
    static TempFolder* folder;
    static ReportedSeries* series;
};
TempFolder* Report::folder = nullptr;
ReportedSeries* Report::series = nullptr;

TEST_F(Report, RowsGiveEachDigitsTimesAndVerdict) {
    ASSERT_EQ(series->exit_code, 0);
    EXPECT_FALSE(series->enabled_during_test);
    EXPECT_TRUE(series->report_visible);
    ASSERT_EQ(series->rows.size(), 9u);
    struct Expected {
        int pulses, digit;
        const char *frequency, *closed;
        int shortest, longest, first_period, first_break, other_breaks, nsr_after;
        int32_t faults;
        const char* verdict;
    };
    const Expected expected[9] = {
        {2, 2, "10,00", "38,0", 100, 100, 100, 62, 62, 18, 0, "in Toleranz"},
        {3, 3, "10,00", "38,0", 100, 100, 128, 90, 62, 18, FAULT_SLOW_START, "Anlauf zu langsam"},
        {4, 4, "10,00", "38,0", 100, 100, 100, 62, 62, -30, FAULT_NSR_EARLY, "nsr schaltet zu früh"},
        {5, 5, "8,70", "39,1", 115, 115, 115, 70, 70, 18, FAULT_TOO_SLOW, "zu langsam"},
        {6, 6, "10,00", "38,0", 100, 100, 100, 62, 62, 18, 0, "in Toleranz"},
        {7, 7, "10,00", "20,0", 100, 100, 100, 80, 80, 18, FAULT_CLOSED_SHORT, "Pause zu kurz"},
        {8, 8, "10,00", "38,0", 100, 100, 100, 62, 62, 18, 0, "in Toleranz"},
        {9, 9, "10,00", "38,0", 100, 100, 100, 62, 62, 18, 0, "in Toleranz"},
        {10, 0, "10,00", "38,0", 100, 100, 100, 62, 62, 18, 0, "in Toleranz"},
    };
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        const Row& row = series->rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(row.values.number, int32_t(i + 1));
        EXPECT_EQ(row.values.pulses, e.pulses);
        EXPECT_EQ(row.values.digit, e.digit);
        EXPECT_EQ(row.frequency, e.frequency);
        EXPECT_EQ(row.closed, e.closed);
        EXPECT_EQ(row.values.shortest_period_ms, e.shortest);
        EXPECT_EQ(row.values.longest_period_ms, e.longest);
        EXPECT_EQ(row.values.first_period_ms, e.first_period);
        EXPECT_EQ(row.values.first_break_ms, e.first_break);
        EXPECT_EQ(row.values.other_breaks_mean_ms, e.other_breaks);
        EXPECT_EQ(row.values.nsa_before_ms, 200);
        EXPECT_EQ(row.values.nsa_after_ms, 18);
        EXPECT_EQ(row.values.nsr_before_ms, 200);
        EXPECT_EQ(row.values.nsr_after_ms, e.nsr_after);
        EXPECT_EQ(row.values.faults, e.faults);
        EXPECT_EQ(row.verdict, e.verdict);
        EXPECT_EQ(row.note, "");
    }
}

TEST_F(Report, SummaryGivesMeansRangesAndOneVerdict) {
    const Summary& s = series->summary;
    EXPECT_EQ(s.values.digits, 9);
    EXPECT_EQ(s.values.unjudged, 0);
    EXPECT_EQ(s.values.measured, 9);
    EXPECT_EQ(s.values.out_of_tolerance, 4);
    EXPECT_NEAR(s.values.frequency_mean, (8 * 10.0 + 8.70) / 9, 0.001);
    EXPECT_NEAR(s.values.frequency_low, 8.70, 0.001);
    EXPECT_NEAR(s.values.frequency_high, 10.0, 0.001);
    EXPECT_NEAR(s.values.closed_low, 20.0, 0.001);
    EXPECT_NEAR(s.values.closed_high, 39.1, 0.001);
    EXPECT_EQ(s.verdict,
              "zu langsam: Regler nachstellen; Anlauf zu langsam: Regler reinigen und ölen; "
              "Impuls/Pause-Verhältnis außerhalb der Toleranz: nsi-Kontakt nachstellen; "
              "nsr schaltet im Impulszug: nachstellen");
}

// The verdict column in green for good digits and red for faulty ones, the
// digits' numbers in the first column, the strips' background and frame.
TEST_F(Report, TheDrawnReportShowsEveryRowInItsColour) {
    const StripPixels& image = series->image;
    ASSERT_EQ(image.width, 1230);
    ASSERT_EQ(image.height, 208);
    EXPECT_EQ(image.at(0, 0), rgb(148, 162, 251)) << "frame";
    EXPECT_EQ(image.at(1229, 207), rgb(148, 162, 251)) << "frame";
    EXPECT_EQ(image.at(1225, 100), rgb(177, 255, 255)) << "background";
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        const int y = REPORT_FIRST_ROW_Y + REPORT_ROW_PITCH * i;
        const bool good = series->rows[size_t(i)].values.faults == 0;
        EXPECT_GT(count_tinted(image, REPORT_VERDICT_X, y, 480, 14, good ? greenish : reddish), 10);
        EXPECT_EQ(count_tinted(image, REPORT_VERDICT_X, y, 480, 14, good ? reddish : greenish), 0);
        EXPECT_GT(count_dark(image, 8, y, 30, 14), 3) << "number";
        EXPECT_EQ(count_tinted(image, 8, y, 30, 14, reddish), 0) << "the number in ink: red only where something is wrong";
        EXPECT_GT(count_tinted(image, 180, y, 100, 14, [](int r, int g, int b) { return r + g + b < 450; }), 20) << "periods";
    }
    EXPECT_GT(count_tinted(image, 8, FOOT_Y + 16, 1200, 28, reddish), 30) << "the series' verdict";
    EXPECT_EQ(count_tinted(image, 1120, FOOT_Y + 2, 100, 14, [](int r, int g, int b) { return r + g + b < 600; }), 0)
        << "one page: no page number";
    EXPECT_TRUE(series->page_buttons_hidden) << "one page needs no page buttons";
}

QImage render(const fs::path& pdf, int x, int y, int w, int h) {
    const fs::path out = pdf.string() + "-part";
    const std::string command = "pdftocairo -png -r 600 -singlefile -x " + std::to_string(x) + " -y " + std::to_string(y) +
                                " -W " + std::to_string(w) + " -H " + std::to_string(h) + " '" + pdf.string() + "' '" +
                                out.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    return QImage(QString::fromStdString(out.string() + ".png"));
}

// Reddish and greenish pixels of a rendered part (the PDF's colours pass through antialiasing).
int tinted(const QImage& image, bool red) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (red ? qRed(p) > 150 && qGreen(p) < 60 && qBlue(p) < 60 : qGreen(p) > 80 && qRed(p) < 60 && qBlue(p) < 60)
                ++count;
        }
    return count;
}

// On paper each row's verdict stands below its values, in dark colours that
// stay legible in black and white, with body text of at least 9 points.
TEST_F(Report, PrintingInTheReportViewPutsTheRowsOnThePage) {
    ASSERT_TRUE(fs::exists(series->pdf));
    EXPECT_EQ(series->run.printer.job_names(), std::vector<std::string>{"Wählprobe"});
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        const int y = REPORT_PAPER_ROWS_Y + i * REPORT_PAPER_ROW + REPORT_PAPER_LINE;
        const QImage verdict = render(series->pdf, REPORT_PAPER_VERDICT_X, y, 2500, REPORT_PAPER_LINE);
        ASSERT_FALSE(verdict.isNull());
        const bool good = series->rows[size_t(i)].values.faults == 0;
        EXPECT_GT(tinted(verdict, !good), 100);
        EXPECT_EQ(tinted(verdict, good), 0);
        EXPECT_GT(dark_pixels(verdict), 200) << "dark enough for a black-and-white printer";
    }
    const QImage below = render(series->pdf, REPORT_PAPER_LEFT, REPORT_PAPER_ROWS_Y + 9 * REPORT_PAPER_ROW, 4000,
                                10 * REPORT_PAPER_ROW);
    EXPECT_EQ(non_white_pixels(below), 0) << "nothing below the ninth row but the foot";
    const std::string text = command_output("pdftotext -layout '" + series->pdf.string() + "' -");
    EXPECT_NE(text.find("Wählprobe – Messbericht der Reihe vom "), std::string::npos) << text;
    EXPECT_NE(text.find(", COM5"), std::string::npos) << "the port";
    EXPECT_NE(text.find("Seite 1 von 1"), std::string::npos);
    // Word boxes in points: the verdicts' words at least 9 points high.
    const std::string boxes = command_output("pdftotext -bbox '" + series->pdf.string() + "' -");
    int words = 0;
    for (size_t at = boxes.find(">Toleranz</word>"); at != std::string::npos; at = boxes.find(">Toleranz</word>", at + 1)) {
        const size_t open = boxes.rfind("<word", at);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_EQ(std::sscanf(boxes.c_str() + open, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0, &x1, &y1), 4);
        EXPECT_GE(y1 - y0, 9.0);
        ++words;
    }
    EXPECT_GE(words, 5) << "the good digits' verdicts";
}

TEST_F(Report, TheCsvGivesEveryPulseToTheMillisecond) {
    const fs::path file = fs::path(series->csv).replace_extension(".csv");
    EXPECT_EQ(series->run.dialogs.asked().back().text, "Messwerte wurden gespeichert\n" + file.string());
    EXPECT_TRUE(series->strips_after_save);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(series->csv)) << "no picture under the proposed name";
    std::string bytes;
    const auto lines = read_csv(file, &bytes);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> header = lines[0];
    ASSERT_EQ(header.size(), 25u);
    EXPECT_EQ(header[0], "Nr.");
    EXPECT_EQ(header[6], "Periode ms");
    EXPECT_EQ(header[22], "Urteil");
    EXPECT_EQ(header[23], "Zeitwerte beurteilt");
    EXPECT_EQ(header[24], "Norm");
    const int hz = csv_column(header, "Frequenz Hz"), ep = csv_column(header, "EP"), first = csv_column(header, "1. Periode ms");
    ASSERT_GE(hz, 0);
    ASSERT_GE(ep, 0);
    ASSERT_GE(first, 0);
    size_t line = 1;
    for (int d = 0; d < 9; ++d) {
        const std::vector<int32_t> nsi = series->true_edges(d, DIAL_NSI);
        for (size_t pulse = 0; pulse < nsi.size() / 2; ++pulse, ++line) {
            SCOPED_TRACE(testing::Message() << "digit " << d + 1 << " pulse " << pulse + 1);
            ASSERT_LT(line, lines.size());
            const auto& f = lines[line];
            ASSERT_EQ(f.size(), 25u);
            EXPECT_EQ(f[0], std::to_string(d + 1));
            EXPECT_EQ(f[1], std::to_string(pulse + 1));
            EXPECT_EQ(f[2], std::to_string(nsi[2 * pulse]));
            EXPECT_EQ(f[3], std::to_string(nsi[2 * pulse + 1]));
            EXPECT_EQ(f[4], std::to_string(nsi[2 * pulse + 1] - nsi[2 * pulse]));
            const bool last = 2 * pulse + 2 >= nsi.size();
            EXPECT_EQ(f[5], last ? "" : std::to_string(nsi[2 * pulse + 2] - nsi[2 * pulse + 1]));
            // Closing to closing, as the shortest and longest period: none for the first pulse.
            EXPECT_EQ(f[6], pulse == 0 ? "" : std::to_string(nsi[2 * pulse + 1] - nsi[2 * pulse - 1]));
            EXPECT_EQ(f[size_t(hz)], d == 3 ? "8,70" : "10,00") << "decimal comma";
            EXPECT_EQ(f[size_t(first)], std::to_string(nsi[2] - nsi[0]));
            EXPECT_EQ(f[size_t(ep)], "1");
            EXPECT_EQ(f[22], series->rows[size_t(d)].verdict);
            EXPECT_EQ(f[23], "ja");
            EXPECT_EQ(f[24], "Deutsche Bundespost");
        }
    }
    EXPECT_EQ(line, lines.size()) << "one line per pulse, nothing else";
    // Opened by double-click, LibreOffice splits at commas and tabs too: the
    // decimal commas and the verdicts' commas must stay inside their fields.
    EXPECT_EQ(read_csv(file, &bytes, ";,\t"), lines);
}

// Dials `digits` digits 2 in one test; at `look_ms` after the dial's end reads the rows.
struct LongSeries {
    LongSeries(int digits, bool second_test) {
        dial.start_at(run.start_reading() + 2000);
        for (int i = 0; i < digits; ++i) dial.digit(i == digits - 1 ? 7 : 2).pause(700);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.click_at(1000, GADGET_START_TOGGLE);
        const uint32_t end = 2000 + dial.end_ms();
        run.click_at(end, GADGET_START_TOGGLE);
        run.at(end + 50, [this] { rows = read_rows(); });
        if (second_test) {
            run.click_at(end + 100, GADGET_START_TOGGLE);
            run.at(end + 400, [this] { rows_in_new_test = report_rows(); });
            run.click_at(end + 500, GADGET_START_TOGGLE);
            run.click_at(end + 600, GADGET_REPORT);
            run.at(end + 700, [this] { summary = read_summary(); });
        }
        run.click_at(end + 800, GADGET_END);
        exit_code = run.run();
    }
    ProgramRun run;
    SimDial dial;
    std::vector<Row> rows;
    int32_t rows_in_new_test = -1;
    Summary summary{};
    int exit_code = -1;
};

// Twelve digits, the second too slow, the fifth held up by a stall of the
// machine that swallows one of its pulses: past the strips' ten slots the report
// keeps them all, in dialling order, and judges the series on all of them.
struct TwelveDigits {
    explicit TwelveDigits(const fs::path& pdf) {
        dial.start_at(run.start_reading() + 2000);
        DialTiming slow;
        slow.break_ms = 70, slow.make_ms = 45;
        for (int i = 0; i < 12; ++i) dial.digit(i == 11 ? 7 : i == 4 ? 5 : 2, i == 1 ? slow : DialTiming{}).pause(700);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.printer.answer_print(pdf.string());
        run.click_at(1000, GADGET_START_TOGGLE);
        for (const DialEdge& e : dial.edges(DIAL_NSI))
            if (e.digit == 4) {
                run.stall_at(2000 + e.at_ms + 63, 120);
                break;
            }
        const uint32_t end = 2000 + dial.end_ms();
        run.click_at(end, GADGET_START_TOGGLE);
        run.click_at(end + 100, GADGET_REPORT);
        run.at(end + 150, [this] {
            rows = read_rows();
            summary = read_summary();
            last_page = StripPixels::of_image(IMAGE_REPORT);
            buttons_on_last = {!gadget_hidden(GADGET_REPORT_BACK), gadget_enabled(GADGET_REPORT_BACK),
                               !gadget_hidden(GADGET_REPORT_ON), gadget_enabled(GADGET_REPORT_ON)};
        });
        run.click_at(end + 200, GADGET_REPORT_BACK);
        run.at(end + 250, [this] {
            first_page = StripPixels::of_image(IMAGE_REPORT);
            buttons_on_first = {!gadget_hidden(GADGET_REPORT_BACK), gadget_enabled(GADGET_REPORT_BACK),
                                !gadget_hidden(GADGET_REPORT_ON), gadget_enabled(GADGET_REPORT_ON)};
        });
        run.click_at(end + 300, GADGET_PRINT);
        run.click_at(end + 400, GADGET_START_TOGGLE);
        run.at(end + 450, [this] { buttons_in_test = !gadget_hidden(GADGET_REPORT_BACK) || !gadget_hidden(GADGET_REPORT_ON); });
        run.click_at(end + 500, GADGET_START_TOGGLE);
        run.click_at(end + 600, GADGET_END);
        exit_code = run.run();
    }
    ProgramRun run;
    SimDial dial;
    std::vector<Row> rows;
    Summary summary{};
    StripPixels first_page, last_page;
    std::vector<bool> buttons_on_first, buttons_on_last;   // back shown, back usable, on shown, on usable
    bool buttons_in_test = true;
    int exit_code = -1;
};

TEST(ReportSeries, KeepsEveryDigitOfTheTestPastTheStripSlots) {
    TempFolder folder("report-twelve");
    const TwelveDigits series(folder.path / "bericht.pdf");
    EXPECT_EQ(series.exit_code, 0);
    ASSERT_EQ(series.rows.size(), 12u);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(series.rows[i].values.number, int32_t(i + 1));
    EXPECT_EQ(series.rows[1].verdict, "zu langsam");
    EXPECT_EQ(series.rows[4].verdict, "nicht messbar – neu wählen");
    EXPECT_EQ(series.rows[11].values.pulses, 7);
    EXPECT_EQ(series.summary.values.digits, 12);
    EXPECT_EQ(series.summary.values.unjudged, 1);
    EXPECT_EQ(series.summary.values.out_of_tolerance, 1);
    EXPECT_EQ(series.summary.values.measured, 11);
    // The stalled digit read 7.5 Hz on its gauge; the mean leaves it out.
    EXPECT_NEAR(series.summary.values.frequency_mean, (10 * 10.0 + 8.70) / 11, 0.001);
    EXPECT_NEAR(series.summary.values.frequency_low, 8.70, 0.001);
    EXPECT_EQ(series.summary.verdict, "zu langsam: Regler nachstellen; 1 Ziffer nicht messbar – neu wählen");
}

// Nine rows a page: the view opens on the second page with rows 10 to 12,
// pages back, and its buttons go when the test starts.
TEST(ReportSeries, TheViewPagesThroughALongSeries) {
    TempFolder folder("report-pages");
    const TwelveDigits series(folder.path / "bericht.pdf");
    EXPECT_EQ(series.exit_code, 0);
    EXPECT_EQ(series.buttons_on_last, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(series.buttons_on_first, (std::vector<bool>{true, false, true, true}));
    EXPECT_FALSE(series.buttons_in_test);
    ASSERT_FALSE(series.last_page.empty());
    ASSERT_FALSE(series.first_page.empty());
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const int y = REPORT_FIRST_ROW_Y + REPORT_ROW_PITCH * i;
        EXPECT_GT(count_dark(series.first_page, 8, y, 30, 14), 3) << "a number on the first page";
        EXPECT_EQ(count_dark(series.last_page, 8, y, 30, 14) > 3, i < 3) << "rows 10 to 12 on the second";
    }
    // Row 2 (too slow) is red on the first page, row 10 green on the second.
    EXPECT_GT(count_tinted(series.first_page, REPORT_VERDICT_X, REPORT_FIRST_ROW_Y + REPORT_ROW_PITCH, 480, 14, reddish), 10);
    EXPECT_GT(count_tinted(series.last_page, REPORT_VERDICT_X, REPORT_FIRST_ROW_Y, 480, 14, greenish), 10);
    EXPECT_GT(count_dark(series.last_page, 1120, FOOT_Y + 2, 100, 14) + count_tinted(series.last_page, 1120, FOOT_Y + 2, 100, 14,
                                                                                 [](int r, int g, int b) { return b > 100 && r < 100 && g < 100; }),
              10)
        << "the page number";
}
// Twenty rows fill a printed page; the twenty-first starts a second.
TEST(ReportSeries, PrintsOnAsManyPagesAsTheRowsNeedWithPageNumbers) {
    for (int digits : {REPORT_PAPER_ROWS, REPORT_PAPER_ROWS + 1}) {
        SCOPED_TRACE(digits);
        TempFolder folder("report-long-print");
        const fs::path pdf = folder.path / "bericht.pdf";
        ProgramRun run;
        SimDial dial;
        dial.start_at(run.start_reading() + 2000);
        for (int i = 0; i < digits; ++i) dial.digit(2).pause(500);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.printer.answer_print(pdf.string());
        run.click_at(1000, GADGET_START_TOGGLE);
        const uint32_t end = 2000 + dial.end_ms();
        int32_t rows = 0;
        run.click_at(end, GADGET_START_TOGGLE);
        run.click_at(end + 100, GADGET_REPORT);
        run.at(end + 150, [&] { rows = report_rows(); });
        run.click_at(end + 200, GADGET_PRINT);
        run.click_at(end + 300, GADGET_END);
        EXPECT_EQ(run.run(), 0);
        EXPECT_EQ(rows, digits);
        const int pages = digits > REPORT_PAPER_ROWS ? 2 : 1;
        const std::string info = command_output("pdfinfo '" + pdf.string() + "'");
        EXPECT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos) << info;
        for (int page = 1; page <= pages; ++page) {
            const std::string text = command_output("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                                    " '" + pdf.string() + "' -");
            EXPECT_NE(text.find("Seite " + std::to_string(page) + " von " + std::to_string(pages)), std::string::npos) << "page " << page;
            const int first = REPORT_PAPER_ROWS * (page - 1) + 1, last = std::min(digits, REPORT_PAPER_ROWS * page);
            EXPECT_NE(text.find("\n" + std::to_string(first) + " "), std::string::npos) << "row " << first << " on page " << page;
            EXPECT_NE(text.find("\n" + std::to_string(last) + " "), std::string::npos) << "row " << last << " on page " << page;
            EXPECT_EQ(text.find("\n" + std::to_string(last + 1) + " "), std::string::npos) << "row " << last + 1 << " not on page " << page;
        }
    }
}

// A bounce compensation makes the whole test less exact: the report and
// the printout say which EP was in force; with EP1 they say nothing of it.
TEST(ReportSeries, TheEpInForceIsStatedWhenItIsNotOne) {
    for (const char* ep : {"1", "5"}) {
        SCOPED_TRACE(std::string("EP") + ep);
        TempFolder folder("report-ep");
        const fs::path pdf = folder.path / "bericht.pdf";
        ProgramRun run;
        SimDial dial;
        dial.start_at(run.start_reading() + 2000).digit(3).pause(700);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.dialogs.answer_message(platform::ANSWER_OK).answer_text(ep);
        run.printer.answer_print(pdf.string());
        run.click_at(500, GADGET_EP);
        run.click_at(1000, GADGET_START_TOGGLE);
        const uint32_t end = 2000 + dial.end_ms();
        run.click_at(end, GADGET_START_TOGGLE);
        run.click_at(end + 100, GADGET_REPORT);
        run.click_at(end + 200, GADGET_PRINT);
        run.click_at(end + 300, GADGET_END);
        EXPECT_EQ(run.run(), 0);
        const std::string text = command_output("pdftotext -layout '" + pdf.string() + "' -");
        const bool five = std::string(ep) == "5";
        EXPECT_EQ(text.find("mit EP5") != std::string::npos, five) << text;
        EXPECT_EQ(text.find("EP5: nsi zweimal im Abstand von 4 ms gelesen") != std::string::npos, five);
        EXPECT_EQ(text.find("EP1"), std::string::npos);
    }
}

// The printed report in English against the British norm: English words
// on the page, the break share in its column, no German left.
TEST(ReportSeries, PrintedInEnglishAgainstTheBritishNorm) {
    TempFolder folder("report-english");
    const fs::path pdf = folder.path / "report.pdf";
    SimDial dial(DIAL_WIRED_ALL);
    ProgramRun run;
    run.options = {"--language=en", "--norm=gb"};
    dial.start_at(run.start_reading() + 2000)
        .pulses(std::vector<DialPulse>(3, DialPulse{62, 38}))
        .pause(700)
        .pulses(std::vector<DialPulse>(3, DialPulse{66, 34}))
        .pause(700);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.dialogs.answer_message(platform::ANSWER_OK);
    run.printer.answer_print(pdf.string());
    run.click_at(1000, GADGET_START_TOGGLE);
    const uint32_t end = 2000 + dial.end_ms();
    run.click_at(end, GADGET_START_TOGGLE);
    run.click_at(end + 100, GADGET_REPORT);
    run.click_at(end + 200, GADGET_PRINT);
    run.click_at(end + 300, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    const std::string text = command_output("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* words : {"Wählprobe – Test report of the series of ", ", COM5", "Page 1 of 1", "% break", "pps",
                              "percent break too low", "in tolerance", "62.0", "66.0",
                              "Standard GPO: 10 pps (7 - 12 pps), 66.0 % break (63.0 - 72.0 %)"})
        EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
    for (const char* german : {"Toleranz", "Seite", "Messbericht", "% zu", "Pause"})
        EXPECT_EQ(text.find(german), std::string::npos) << german << "\n" << text;
}

// An adapter whose latency timer holds contact changes back longer than an
// edge may be late times every edge that coarsely: its digits are not
// judged, and the report says how to mend it. Unknown (0) is judged.
TEST(ReportSeries, ASlowAdaptersDigitsAreNotJudged) {
    struct Case {
        int32_t latency_ms;
        const char* verdict;
    };
    for (const Case& c : {Case{0, "in Toleranz"}, Case{3, "in Toleranz"},
                          Case{4, "nicht messbar – Adapter meldet zu spät (Latenz-Timer 4 ms)"},
                          Case{16, "nicht messbar – Adapter meldet zu spät (Latenz-Timer 16 ms)"}}) {
        SCOPED_TRACE(c.latency_ms);
        ProgramRun run;
        SimDial dial;
        dial.start_at(run.start_reading() + 2000).digit(3).pause(700);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.sim.serial.set_latency_timer("COM5", c.latency_ms);
        run.click_at(1000, GADGET_START_TOGGLE);
        const uint32_t end = 2000 + dial.end_ms();
        std::string verdict;
        Summary summary{};
        run.click_at(end, GADGET_START_TOGGLE);
        run.at(end + 50, [&] {
            if (report_rows() == 1) verdict = take_temp(verdict_text(report_row(0)));
            summary = read_summary();
        });
        run.click_at(end + 100, GADGET_END);
        EXPECT_EQ(run.run(), 0);
        EXPECT_EQ(verdict, c.verdict);
        const bool slow = c.latency_ms > 3;
        EXPECT_EQ(summary.values.unjudged, slow ? 1 : 0);
        EXPECT_EQ(summary.verdict, slow ? "keine Ziffer messbar; 1 Ziffer nicht messbar: Latenz-Timer des Adapters auf 1 ms setzen (README)"
                                        : "in Ordnung");
    }
}

// The series keeps a thousand digits; it counts the ones after that and says so.
TEST(ReportSeries, ASeriesPastItsCapacityCountsWhatItDrops) {
    ProgramRun run;
    SimDial dial;
    dial.start_at(run.start_reading() + 2000).digit(3).pause(700).digit(4).pause(700);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.click_at(1000, GADGET_START_TOGGLE);
    run.at(1500, [] { app.series_count = SERIES_CAPACITY - 1; });   // as after 999 digits
    const uint32_t end = 2000 + dial.end_ms();
    ReportSummary summary{};
    int32_t last_pulses = -1;
    run.click_at(end, GADGET_START_TOGGLE);
    run.at(end + 50, [&] {
        summary = report_summary();
        last_pulses = report_row(SERIES_CAPACITY - 1).pulses;
    });
    run.click_at(end + 100, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(summary.digits, SERIES_CAPACITY);
    EXPECT_EQ(last_pulses, 3) << "the first digit takes the last place";
    EXPECT_EQ(summary.dropped, 1) << "the second has none";
}

TEST(ReportSeries, ANewTestClearsTheReport) {
    LongSeries series(3, true);
    EXPECT_EQ(series.exit_code, 0);
    EXPECT_EQ(series.rows.size(), 3u);
    EXPECT_EQ(series.rows_in_new_test, 0);
    EXPECT_EQ(series.summary.values.digits, 0);
    EXPECT_EQ(series.summary.verdict, "keine Ziffer gemessen");
}

// The example strip restarts the strip slots; the measured series stays in
// the report and the CSV until a new test starts.
TEST(ReportSeries, TheIdealDialKeepsTheSeries) {
    TempFolder folder("report-ideal");
    const fs::path csv = folder.path / "reihe.csv";
    ProgramRun run;
    SimDial dial;
    dial.start_at(run.start_reading() + 2000).digit(4).pause(700).digit(6).pause(700);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    run.dialogs.answer_message(platform::ANSWER_OK);   // the port found at start
    run.dialogs.answer_file(csv.string(), 1).answer_message(platform::ANSWER_OK);
    run.click_at(1000, GADGET_START_TOGGLE);
    const uint32_t end = 2000 + dial.end_ms();
    run.click_at(end, GADGET_START_TOGGLE);
    int32_t before = -1, after = -1, slot_after = -1;
    std::vector<Row> rows;
    run.at(end + 50, [&] { before = report_rows(); });
    run.click_at(end + 100, GADGET_IDEAL);
    run.click_at(end + 400, GADGET_REPORT);
    run.at(end + 450, [&] {
        after = report_rows();
        slot_after = app.digit_number;
        rows = read_rows();
    });
    run.click_at(end + 500, GADGET_SAVE);
    run.click_at(end + 600, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(slot_after, 1) << "the example took strip slot 1";
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].values.pulses, 4);
    EXPECT_EQ(rows[1].values.pulses, 6);
    std::string bytes;
    const auto lines = read_csv(csv, &bytes);
    EXPECT_EQ(lines.size(), 1u + 4 + 6) << "the header and both digits' pulses";
}

// Dials one digit, ends the test and saves the series as CSV under `file`;
// the run's dialogs keep what was asked.
struct SavedCsv {
    SavedCsv(const fs::path& file, int digit, DialTiming timing = {}, bool driver_counts = true, int32_t type = 1) {
        dial.start_at(run.start_reading() + 2000).digit(digit, timing).pause(700);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        if (!driver_counts) run.sim.serial.set_faults("COM5", SIM_FAULT_NO_COUNTS);
        run.dialogs.answer_message(platform::ANSWER_OK);  // the port found at start
        run.dialogs.answer_file(file.string(), type).answer_message(platform::ANSWER_OK);
        run.click_at(1000, GADGET_START_TOGGLE);
        const uint32_t end = 2000 + dial.end_ms();
        run.click_at(end, GADGET_START_TOGGLE);
        run.click_at(end + 100, GADGET_SAVE);
        run.click_at(end + 200, GADGET_END);
        exit_code = run.run();
    }
    ProgramRun run;
    SimDial dial;
    int exit_code = -1;
};

TEST(ReportSaving, ACsvThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    TempFolder folder("report-save");
    SavedCsv saved(folder.path / "missing" / "reihe.csv", 3);
    EXPECT_EQ(saved.exit_code, 0);
    const auto& asked = saved.run.dialogs.asked();
    ASSERT_EQ(asked.size(), 4u) << "the port, the file, the failure, the question at the end";
    const platform::FileQuestion& question = asked[1].file;
    ASSERT_EQ(question.filters.size(), 2u);
    EXPECT_EQ(question.filters[0].description, "Prüfstreifen als Bild – Image (*.BMP)") << "German, around the window's own words";
    EXPECT_EQ(question.filters[1].pattern, "*.csv");
    EXPECT_EQ(question.filter_index, 0) << "the picture stays the first choice";
    EXPECT_EQ(asked[2].title, "Fehler !");
    EXPECT_EQ(asked[2].text, "Messwerte wurden nicht gespeichert\n" + (folder.path / "missing" / "reihe.csv").string() +
                                 "\n\nDen Ordner gibt es nicht (mehr). Einen vorhandenen Ordner wählen, dann erneut speichern.");
    EXPECT_EQ(asked[3].title, "Programm Ende") << "nothing was saved";
    EXPECT_TRUE(fs::is_empty(folder.path));
}

// A digit with two faults: its verdict joins them with a comma, and the
// spreadsheet's default split at commas must not cut the row apart.
TEST(ReportSaving, AVerdictOfTwoFaultsStaysOneField) {
    TempFolder folder("report-csv-quoted");
    const fs::path file = folder.path / "reihe.csv";
    DialTiming timing;
    timing.break_ms = 70, timing.make_ms = 45, timing.nsr_early_ms = 30;   // too slow, nsr back too early
    EXPECT_EQ(SavedCsv(file, 5, timing).exit_code, 0);
    std::string bytes;
    const auto lines = read_csv(file, &bytes);
    ASSERT_EQ(lines.size(), 6u) << "the header and five pulses";
    for (size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(lines[i].size(), 25u);
        EXPECT_EQ(lines[i][9], "8,70");
        EXPECT_EQ(lines[i][22], "zu langsam, nsr schaltet zu früh");
    }
    EXPECT_EQ(read_csv(file, &bytes, ";,\t"), lines);
}

// A driver that keeps no count of nsi changes leaves "lost edges" blank, not 0.
TEST(ReportSaving, LostEdgesAreBlankWithoutADriverCount) {
    for (bool counts : {true, false}) {
        SCOPED_TRACE(counts ? "the driver counts" : "no count");
        TempFolder folder("report-csv-counts");
        const fs::path file = folder.path / "reihe.csv";
        EXPECT_EQ(SavedCsv(file, 3, {}, counts).exit_code, 0);
        std::string bytes;
        const auto lines = read_csv(file, &bytes);
        ASSERT_EQ(lines.size(), 4u);
        const int lost = csv_column(lines[0], "verlorene Flanken");
        ASSERT_GE(lost, 0);
        for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].at(size_t(lost)), counts ? "0" : "");
    }
}

// A name typed without an extension gets the chosen type's; one with an
// extension keeps it, but for the picture's name proposed to the CSV.
TEST(ReportSaving, ANameWithoutExtensionGetsTheChosenTypes) {
    struct Case {
        const char* typed;
        int32_t type;
        const char* written;
    };
    for (const Case& c : {Case{"reihe", 1, "reihe.csv"}, Case{"streifen", 0, "streifen.bmp"}, Case{"reihe.bmp", 1, "reihe.csv"},
                          Case{"reihe.txt", 1, "reihe.txt"}, Case{"streifen.BMP", 0, "streifen.BMP"},
                          Case{"mess.werte/reihe", 1, "mess.werte/reihe.csv"},
                          // A name that only begins with a dot has no extension yet.
                          Case{".reihe", 1, ".reihe.csv"}, Case{".streifen", 0, ".streifen.bmp"}}) {
        SCOPED_TRACE(c.typed);
        TempFolder folder("report-extension");
        fs::create_directories(folder.path / "mess.werte");
        EXPECT_EQ(SavedCsv(folder.path / c.typed, 3, {}, true, c.type).exit_code, 0);
        EXPECT_TRUE(fs::is_regular_file(folder.path / c.written));
        if (std::string(c.typed) != c.written) {
            EXPECT_FALSE(fs::exists(folder.path / c.typed));
        }
    }
}

// The report button stands clear of every other gadget, whichever view is
// shown, and so do the trend's buttons; the page buttons stand clear of
// every gadget the report view shows, the trend's clearing button of every
// gadget the trend view shows.
TEST(ReportButton, OverlapsNoOtherGadget) {
    std::vector<int32_t> shown = {GADGET_FREQ_FACE, GADGET_RATIO_FACE, GADGET_HINT, GADGET_FRAME_LEFT, GADGET_FRAME_RIGHT,
                                  GADGET_FRAME_TOP, GADGET_FRAME_BOTTOM, GADGET_REPORT_PICTURE, GADGET_CONTACT_LAMP_NSA,
                                  GADGET_CONTACT_LAMP_NSR, GADGET_CONTACT_LAMP_NSI, GADGET_DIAL_PHOTO};
    for (int32_t g = GADGET_FREQ_TRACK; g <= GADGET_RATIO_VALUE; ++g) shown.push_back(g);
    for (int32_t g = GADGET_START_TOGGLE; g <= GADGET_REPORT; g += 10) shown.push_back(g);
    for (int32_t n = 0; n < PULSE_LAMPS; ++n) shown.push_back(GADGET_PULSE_LAMP_FIRST + n), shown.push_back(GADGET_PULSE_LABEL_FIRST + n);
    for (int32_t n = 0; n < 3; ++n) shown.push_back(GADGET_CONTACT_LABEL_FIRST + n);
    std::vector<int32_t> every = shown;
    for (int32_t g : {GADGET_AUTHOR_LABEL, GADGET_STRIP_AREA, GADGET_HELP_PICTURE, GADGET_HELP_PAGE, GADGET_REFERENCE_LIST,
                      GADGET_REPORT_BACK, GADGET_REPORT_ON, GADGET_TREND, GADGET_MARK, GADGET_TREND_PICTURE, GADGET_TREND_CLEAR,
                      GADGET_OPTIONS, GADGET_OPEN})
        every.push_back(g);
    // The trend view shows the trend picture and its clearing button instead of the report's.
    std::vector<int32_t> shown_with_trend = shown;
    shown_with_trend.erase(std::find(shown_with_trend.begin(), shown_with_trend.end(), GADGET_REPORT_PICTURE));
    shown_with_trend.push_back(GADGET_TREND_PICTURE);
    ProgramRun run;
    QRect button, photo;
    std::vector<std::pair<int32_t, int32_t>> overlaps;
    std::string caption;
    run.at(500, [&] {
        auto* window = reinterpret_cast<QWidget*>(window_handle(WINDOW_MAIN));
        auto box = [window](int32_t gadget) {
            auto* widget = reinterpret_cast<QWidget*>(gadget_handle(gadget));
            return widget ? QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()) : QRect();
        };
        button = box(GADGET_REPORT);
        photo = box(GADGET_DIAL_PHOTO);
        caption = gadget_text(GADGET_REPORT);
        for (int32_t gadget : every)
            if (gadget != GADGET_REPORT && box(gadget).intersects(button)) overlaps.emplace_back(GADGET_REPORT, gadget);
        for (int32_t page_button : {GADGET_REPORT_BACK, GADGET_REPORT_ON})
            for (int32_t gadget : shown)
                if (box(gadget).intersects(box(page_button))) overlaps.emplace_back(page_button, gadget);
        // "Verlauf", "Justiert", "Norm" and "Öffnen" stand clear of every gadget of every view.
        for (int32_t button : {GADGET_TREND, GADGET_MARK, GADGET_OPTIONS, GADGET_OPEN})
            for (int32_t gadget : every)
                if (gadget != button && box(gadget).intersects(box(button))) overlaps.emplace_back(button, gadget);
        for (int32_t gadget : shown_with_trend)
            if (box(gadget).intersects(box(GADGET_TREND_CLEAR))) overlaps.emplace_back(GADGET_TREND_CLEAR, gadget);
    });
    run.click_at(600, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(button, QRect(1055, 45, 50, 25));
    EXPECT_EQ(photo, QRect(850, 10, 200, 200)) << "boxes as the window shows them";
    EXPECT_EQ(caption, "Bericht");
    for (const auto& [one, other] : overlaps) ADD_FAILURE() << one << " overlaps gadget " << other;
}

// The words of the verdicts and notes, for faults the series above does not show.
TEST(ReportTexts, VerdictsAndNotesInTheTechniciansWords) {
    struct Note {
        int32_t gap, lost, notes;
        const char* text;
    };
    const Note notes[] = {
        {2, -1, 0, ""}, {12, 0, 0, ""}, {6, 0, TIMING_GAP_NOTED, "Messlücke 6 ms"},
        {2, 1, TIMING_EDGES_NOTED, "1 Flanke verloren"}, {2, 1, 0, ""},
        {30, 3, TIMING_GAP_NOTED | TIMING_EDGES_NOTED, "3 Flanken verloren, Messlücke 30 ms"},
    };
    struct Verdict {
        int32_t faults;
        const char* digit;
    };
    const Verdict verdicts[] = {
        {0, "in Toleranz"},
        {FAULT_TOO_FAST | FAULT_CLOSED_LONG, "zu schnell, Pause zu lang"},
        {FAULT_NSA_LATE | FAULT_NSR_EARLY, "nsa schaltet zu spät, nsr schaltet zu früh"},
        {FAULT_NOT_MEASURABLE, "nicht messbar – neu wählen"},
        {FAULT_MAY_BOUNCE, "nsi prellt vielleicht – mit EP neu wählen"},
        {FAULT_SLOW_START | FAULT_IRREGULAR | FAULT_BOUNCE, "Anlauf zu langsam, Ablauf ungleichmäßig, nsi prellt"},
        {FAULT_TOO_MANY | FAULT_NSI_OPEN, "mehr als 10 Impulse, nsi bleibt offen"},
        {FAULT_NSA_NOT_BACK | FAULT_NSR_BACK_LATE, "nsa kommt nicht zurück, nsr kommt zu spät zurück"},
        {FAULT_PULSES_MISSED, "Impulse beim Signalton verloren – neu wählen"},
        {FAULT_IRREGULAR | FAULT_PAUSE | FAULT_NSA_STUCK, "Ablauf ungleichmäßig, Impulszug stockt, nsa bleibt geschlossen"},
    };
    // Advice comes only from judged digits: faults of the measurement only ask to dial again.
    struct Series {
        int32_t digits, not_measurable, may_bounce, faults;
        const char* text;
    };
    const Series series[] = {
        {0, 0, 0, 0, "keine Ziffer gemessen"},
        {9, 0, 0, 0, "in Ordnung"},
        {9, 0, 0, FAULT_TOO_FAST, "zu schnell: Regler nachstellen"},
        {9, 0, 0, FAULT_TOO_FAST | FAULT_TOO_SLOW, "teils zu langsam, teils zu schnell: Regler prüfen"},
        {9, 0, 0, FAULT_TOO_FAST | FAULT_TOO_SLOW | FAULT_IRREGULAR,
         "teils zu langsam, teils zu schnell: Regler prüfen; Ablauf ungleichmäßig: Regler prüfen"},
        {9, 0, 0, FAULT_FAST_START, "Anlauf zu schnell: Regler prüfen"},
        {9, 0, 0, FAULT_SLOW_START | FAULT_FAST_START | FAULT_IRREGULAR,
         "Anlauf zu langsam: Regler reinigen und ölen; Anlauf zu schnell: Regler prüfen; Ablauf ungleichmäßig: Regler prüfen"},
        {9, 0, 0, FAULT_PAUSE, "Impulszug stockt: Wählscheibe frei ablaufen lassen, Regler und Lager prüfen"},
        {9, 0, 0, FAULT_NSA_STUCK | FAULT_NSR_STUCK,
         "nsa bleibt geschlossen: Kontakt und Leitung prüfen; nsr bleibt offen: Kontakt und Leitung prüfen"},
        {9, 0, 0, FAULT_NSA_EARLY | FAULT_NSR_LATE, "nsa und nsr schalten im Impulszug: nachstellen"},
        {9, 0, 0, FAULT_NSA_NOT_BACK, "nsa kommt nicht rechtzeitig zurück: Kontakt prüfen"},
        {9, 0, 0, FAULT_NSA_BACK_LATE | FAULT_NSR_NOT_BACK, "nsa und nsr kommen nicht rechtzeitig zurück: Kontakte prüfen"},
        {9, 0, 0, FAULT_BOUNCE | FAULT_NSI_OPEN,
         "nsi prellt: Impulskontakt reinigen und nachstellen; nsi bleibt offen: Impulskontakt und Leitung prüfen"},
        {9, 1, 0, FAULT_NOT_MEASURABLE, "in Ordnung; 1 Ziffer nicht messbar – neu wählen"},
        {9, 2, 1, FAULT_NOT_MEASURABLE | FAULT_MAY_BOUNCE | FAULT_TOO_SLOW,
         "zu langsam: Regler nachstellen; 2 Ziffern nicht messbar – neu wählen; 1 Ziffer: nsi prellt vielleicht – mit EP neu wählen"},
        {2, 1, 1, FAULT_NOT_MEASURABLE | FAULT_MAY_BOUNCE,
         "keine Ziffer messbar; 1 Ziffer nicht messbar – neu wählen; 1 Ziffer: nsi prellt vielleicht – mit EP neu wählen"},
    };
    ProgramRun run;
    std::vector<std::string> got_notes, got_verdicts, got_series;
    std::vector<VerdictColour> colours;
    run.at(500, [&] {
        for (const Note& n : notes) {
            ReportRow row{};
            row.largest_gap_ms = n.gap, row.lost_edges = n.lost, row.timing_notes = n.notes;
            got_notes.push_back(take_temp(timing_note(row)));
        }
        for (const Verdict& v : verdicts) {
            got_verdicts.push_back(take_temp(digit_verdict(v.faults)));
            colours.push_back(verdict_colour(v.faults));
        }
        for (const Series& s : series) {
            ReportSummary summary{};
            summary.digits = s.digits, summary.faults = s.faults;
            summary.not_measurable = s.not_measurable, summary.may_bounce = s.may_bounce;
            summary.unjudged = s.not_measurable + s.may_bounce;
            got_series.push_back(take_temp(series_verdict(summary)));
        }
    });
    run.click_at(600, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    for (size_t i = 0; i < std::size(notes); ++i) EXPECT_EQ(got_notes.at(i), notes[i].text) << i;
    for (size_t i = 0; i < std::size(verdicts); ++i) EXPECT_EQ(got_verdicts.at(i), verdicts[i].digit) << i;
    EXPECT_EQ(colours, (std::vector<VerdictColour>{VerdictColour::IN_TOLERANCE, VerdictColour::OUT_OF_TOLERANCE,
                                                   VerdictColour::OUT_OF_TOLERANCE, VerdictColour::NOT_MEASURABLE,
                                                   VerdictColour::NOT_MEASURABLE, VerdictColour::OUT_OF_TOLERANCE,
                                                   VerdictColour::OUT_OF_TOLERANCE, VerdictColour::OUT_OF_TOLERANCE,
                                                   VerdictColour::NOT_MEASURABLE, VerdictColour::OUT_OF_TOLERANCE}));
    for (size_t i = 0; i < std::size(series); ++i) EXPECT_EQ(got_series.at(i), series[i].text) << i;
}

// The foot's ranges run from low to high, in German (closed share) and in
// English (break share, whose low end comes from the closed share's high
// end); when no digit was judged, the count of those not judged begins it.
TEST(ReportTexts, TheFootsRangesRunLowToHighAndNothingLeadsTheCounts) {
    ReportSummary two{};
    two.digits = two.measured = 2;
    two.frequency_mean = 9.75f, two.frequency_low = 9.5f, two.frequency_high = 10.0f;
    two.closed_mean = 37.5f, two.closed_low = 36.0f, two.closed_high = 39.0f;
    ReportSummary none_judged{};
    none_judged.digits = none_judged.unjudged = none_judged.not_measurable = 2;
    std::string german, english, unjudged;
    for (const char* language : {"de", "en"}) {
        ProgramRun run;
        run.options = {std::string("--language=") + language};
        run.at(500, [&, language] {
            (language[0] == 'd' ? german : english) = take_temp(summary_text(two));
            if (language[0] == 'd') unjudged = take_temp(summary_text(none_judged));
        });
        run.click_at(600, GADGET_END);
        EXPECT_EQ(run.run(), 0);
    }
    EXPECT_EQ(german, "Mittel 9,75 Hz (9,50 - 10,00),  37,5 % zu (36,0 - 39,0),  0 von 2 beurteilten Ziffern außer Toleranz");
    EXPECT_NE(english.find("62.5 % break (61.0 - 64.0)"), std::string::npos) << english;
    EXPECT_EQ(unjudged, "2 Ziffern nicht beurteilt");
}

}  // namespace
