// The session file, with the whole program on the simulated platform: every
// digit in the file as soon as it is evaluated; a run that ends without the
// user ending it (the file's writer dies with it, as when the program is
// killed) continued at the next start with its report, trend and strips as
// they were; a session opened again, from the command line and the window,
// exported to the same CSV; a folder that may not be written and a disk that
// fills up while the test goes on.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/report/report.h"
#include "app/session/session.h"
#include "app/shell/app_state.h"
#include "tests/app/program_run.h"
#include "tests/app/session_files.h"
#include "tests/app/strip_pixels.h"
#include "tests/app/temp_folder.h"

using namespace platform::sim;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t DIAL_START_MS = 2000;
constexpr int DIGITS[] = {2, 3, 4, 5, 6, 7, 8, 9, 0};

// `count` digits 2 to 0 and round again, nsa and nsr wired, 700 ms apart.
void dial_digits(SimDial& dial, int count) {
    for (int i = 0; i < count; ++i) dial.digit(DIGITS[i % 9]).pause(700);
}

// When the n-th digit (from 0) of the script has been evaluated and drawn: its last edge, the quiet and the tone.
uint32_t evaluated_ms(const SimDial& dial, int n) {
    uint32_t last = 0;
    for (const DialEdge& e : dial.edges(DIAL_NSI))
        if (e.digit == n) last = e.at_ms;
    return DIAL_START_MS + last + 400;
}

uint32_t first_edge_ms(const SimDial& dial, int n) {
    for (const DialEdge& e : dial.edges(DIAL_NSI))
        if (e.digit == n) return DIAL_START_MS + e.at_ms;
    return 0;
}

// What the program shows of its session, caught during a run.
struct Shown {
    std::vector<SessionDigit> session;
    std::vector<SeriesDigit> series;
    std::vector<int32_t> faults;      // the report's verdicts, row by row
    std::vector<StripPixels> strips;  // slots 1..10
    int32_t digit_number = 0;
    int32_t tests = 0;
};

Shown shown_now() {
    Shown s;
    for (int32_t i = 0; i < app.session_count; ++i) s.session.push_back(app.session[i]);
    for (int32_t i = 0; i < app.series_count; ++i) {
        s.series.push_back(app.series[i]);
        s.faults.push_back(report_row(i).faults);
    }
    for (int32_t slot = 0; slot < STRIP_SLOTS; ++slot) s.strips.push_back(StripPixels::of_image(IMAGE_STRIP_FIRST + slot));
    s.digit_number = app.digit_number;
    s.tests = app.session_tests;
    return s;
}

bool same_digit(const SeriesDigit& a, const SeriesDigit& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A run that dials `digits` in one test on COM5 and ends by its button, in
// the data folder given; `after_test` schedules what happens after the test, before the end.
struct DialledRun {
    DialledRun(const fs::path& data_home, int digits, std::function<void(DialledRun&, uint32_t)> after_test = {})
        : data(data_home) {
        dial.start_at(run.start_reading() + DIAL_START_MS);
        dial_digits(dial, digits);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.click_at(1000, GADGET_START_TOGGLE);
        end = DIAL_START_MS + dial.end_ms();
        run.click_at(end, GADGET_START_TOGGLE);
        if (after_test) after_test(*this, end + 100);
        run.at(end + 5000, [this] { shown = shown_now(); });
        run.click_at(end + 5100, GADGET_END);
    }
    int go() {
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        return run.run();
    }
    ProgramRun run;
    SimDial dial;
    fs::path data;
    uint32_t end = 0;
    Shown shown;
};

}  // namespace

TEST(SessionFile, EveryDigitIsInTheFileAsSoonAsItIsEvaluated) {
    ProgramRun run;
    SimDial dial;
    dial.start_at(run.start_reading() + DIAL_START_MS);
    dial_digits(dial, 9);
    run.sim.serial.add_port("COM5");
    run.sim.serial.attach_dial("COM5", &dial);
    std::vector<int32_t> in_file, evaluated;
    // Just before each digit's first pulse, and once after the last.
    for (int n = 1; n <= 9; ++n)
        run.at(n < 9 ? first_edge_ms(dial, n) - 5 : evaluated_ms(dial, 8), [&] {
            const auto files = session_files(run.data.path);
            in_file.push_back(files.size() == 1 ? read_back(files[0]).load.digits : -1);
            evaluated.push_back(app.session_count);
        });
    Shown shown;
    const uint32_t end = DIAL_START_MS + dial.end_ms();
    run.click_at(1000, GADGET_START_TOGGLE);
    run.click_at(end, GADGET_START_TOGGLE);
    run.at(end + 100, [&] { shown = shown_now(); });
    run.click_at(end + 200, GADGET_END);
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(in_file, evaluated);
    EXPECT_EQ(evaluated, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    const auto files = session_files(run.data.path);
    ASSERT_EQ(files.size(), 1u);
    const ReadBack file = read_back(files[0]);
    EXPECT_EQ(file.load.ended, 1) << "ended by the user";
    EXPECT_FALSE(session_has_problems(file.load));
    EXPECT_STREQ(file.load.port, "COM5");
    ASSERT_EQ(file.digits.size(), shown.session.size());
    for (size_t i = 0; i < file.digits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(same_digit(file.digits[i].digit, shown.session[i].digit));
        EXPECT_EQ(file.digits[i].test, 1);
        EXPECT_EQ(file.digits[i].stretch, 1);
    }
    EXPECT_NE(file_bytes(files[0]).find("\ntest number=1 "), std::string::npos);
    EXPECT_EQ(files[0].filename().string().size(), std::string("2024-05-01_20-15-03.waehlprobe").size());
}

// The program dies in the middle of the twelfth digit: nothing reaches the
// file after that moment. The next start asks once, and everything
// evaluated before comes back as it was; new digits go on in the same file.
TEST(SessionFile, AfterAKillTheNextStartContinuesTheSessionAsItWas) {
    TempFolder data("killed");
    Shown before;
    {
        ProgramRun run;
        setenv("XDG_DATA_HOME", data.path.c_str(), 1);
        SimDial dial;
        dial.start_at(run.start_reading() + DIAL_START_MS);
        dial_digits(dial, 12);
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.click_at(1000, GADGET_START_TOGGLE);
        run.click_at(DIAL_START_MS + 500, GADGET_MARK);   // "Justiert" before the first digit makes no stretch
        run.click_at(evaluated_ms(dial, 4), GADGET_MARK);
        const uint32_t kill = first_edge_ms(dial, 11) + 300;   // pulses of the twelfth digit under way
        run.at(kill, [&] {
            before = shown_now();
            run.sim.log.die();
        });
        run.click_at(kill + 10, GADGET_START_TOGGLE);
        run.click_at(kill + 3000, GADGET_END);
        EXPECT_EQ(run.run(), 0);
    }
    ASSERT_EQ(before.session.size(), 11u);
    EXPECT_EQ(before.session[5].mark, MARK_ADJUSTED);

    Shown after, added;
    ProgramRun again;
    setenv("XDG_DATA_HOME", data.path.c_str(), 1);
    SimDial dial;
    dial.start_at(again.start_reading() + 4000);
    dial_digits(dial, 3);
    again.sim.serial.add_port("COM5");
    again.sim.serial.attach_dial("COM5", &dial);
    again.at(500, [&] { after = shown_now(); });
    again.click_at(3000, GADGET_START_TOGGLE);
    again.click_at(4000 + dial.end_ms(), GADGET_START_TOGGLE);
    again.at(4000 + dial.end_ms() + 100, [&] { added = shown_now(); });
    again.click_at(4000 + dial.end_ms() + 200, GADGET_END);
    EXPECT_EQ(again.run(), 0);

    EXPECT_EQ(count_titled(again, "Sitzung fortsetzen?"), 1);
    const AskedDialog* question = asked_titled(again, "Sitzung fortsetzen?");
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->text.find("Geladen: 11 Ziffern der Sitzung vom "), std::string::npos) << question->text;
    EXPECT_EQ(question->text.find("Zeile"), std::string::npos) << "the twelfth digit never reached the file";

    ASSERT_EQ(after.session.size(), before.session.size());
    for (size_t i = 0; i < after.session.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(same_digit(after.session[i].digit, before.session[i].digit));
        EXPECT_EQ(after.session[i].stretch, before.session[i].stretch);
        EXPECT_EQ(after.session[i].mark, before.session[i].mark);
    }
    EXPECT_EQ(after.faults, before.faults) << "every digit with its verdict";
    EXPECT_EQ(after.series.size(), before.series.size());
    EXPECT_EQ(after.digit_number, before.digit_number);
    for (size_t slot = 0; slot < before.strips.size(); ++slot) {
        SCOPED_TRACE(slot + 1);
        EXPECT_EQ(after.strips[slot].colours, before.strips[slot].colours) << "the strip drawn as it was";
    }

    // The new test is the session's second, a stretch of its own, in the same file.
    ASSERT_EQ(added.session.size(), 14u);
    EXPECT_EQ(added.session[11].test, 2);
    EXPECT_EQ(added.session[11].mark, MARK_NEW_TEST);
    EXPECT_EQ(added.session[11].stretch, before.session[10].stretch + 1);
    EXPECT_EQ(added.series.size(), 3u) << "the report shows the new test";
    const auto files = session_files(data.path);
    ASSERT_EQ(files.size(), 1u);
    const ReadBack file = read_back(files[0]);
    EXPECT_EQ(file.load.digits, 14);
    EXPECT_EQ(file.load.ended, 1);
    EXPECT_FALSE(session_has_problems(file.load));
}

// A record cut off by the power cut: the continued file loses it, says so once, and goes on clean.
TEST(SessionFile, ARecordCutOffIsSkippedWithOneLineAndTheFileGoesOnClean) {
    TempFolder data("cut");
    {
        DialledRun first(data.path, 3);
        EXPECT_EQ(first.go(), 0);
    }
    const fs::path file = session_files(data.path).at(0);
    std::string bytes = file_bytes(file);
    bytes.erase(bytes.rfind("end at="));             // as if never ended ...
    bytes.erase(bytes.size() - 40);                  // ... and cut in the middle of the last digit
    write_bytes(file, bytes);

    DialledRun second(data.path, 1);
    EXPECT_EQ(second.go(), 0);
    const AskedDialog* question = asked_titled(second.run, "Sitzung fortsetzen?");
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->text.find("Geladen: 2 Ziffern der Sitzung vom "), std::string::npos) << question->text;
    EXPECT_NE(question->text.find("\nZeile 6: der letzte Eintrag ist abgeschnitten (beim Schreiben unterbrochen, etwa "
                                  "durch einen Stromausfall) und wurde übersprungen."),
              std::string::npos)
        << question->text;
    const ReadBack read = read_back(file);
    EXPECT_EQ(read.load.digits, 3) << "two kept and one added";
    EXPECT_FALSE(session_has_problems(read.load)) << "the cut record was dropped before the new ones";
}

TEST(SessionFile, ADeclinedSessionIsEndedAndNotOfferedAgain) {
    TempFolder data("declined");
    std::string bytes;
    {
        DialledRun first(data.path, 2);
        EXPECT_EQ(first.go(), 0);
        const fs::path file = session_files(data.path).at(0);
        bytes = file_bytes(file);
        bytes.erase(bytes.rfind("end at="));
        write_bytes(file, bytes);
    }
    for (int start = 0; start < 2; ++start) {
        ProgramRun run;
        setenv("XDG_DATA_HOME", data.path.c_str(), 1);
        run.dialogs.answer_message(platform::ANSWER_OK);   // no port
        if (start == 0) run.dialogs.answer_message(platform::ANSWER_NO);
        run.at(500, [] { EXPECT_EQ(app.session_count, 0); });
        run.click_at(600, GADGET_END);
        EXPECT_EQ(run.run(), 0);
        EXPECT_EQ(count_titled(run, "Sitzung fortsetzen?"), start == 0 ? 1 : 0) << start;
    }
    const std::string now = file_bytes(session_files(data.path).at(0));
    EXPECT_EQ(now.substr(0, bytes.size()), bytes) << "what was kept stays";
    EXPECT_EQ(now.substr(bytes.size(), 7), "end at=");
}
