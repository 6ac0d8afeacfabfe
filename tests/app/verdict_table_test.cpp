// The verdicts a technician would sign: dials given as break/make lists,
// dialled on the simulated platform one after the other in one test, and
// the verdict words and values read back from the report's rows and from
// the CSV the same run saves. Every limit is dialled on both of its sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <map>

#include "app/report/report.h"
#include "app/report/report_cells.h"
#include "app/shell/app_state.h"
#include "runtime/base/strings.h"
#include "tests/app/csv_reader.h"
#include "tests/app/program_run.h"
#include "tests/app/temp_folder.h"

using namespace platform::sim;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t DIAL_START_MS = 2000;

enum Extra { NONE, STALL_SWALLOWS_A_PULSE, FLICKER_NO_PASS_SEES };

struct DialCase {
    const char* name;
    std::vector<DialPulse> pulses;   // break, make
    DialTiming timing;
    Extra extra;
    const char* verdict;
    const char* hz;                  // as the report and the CSV give it; "" blank
    const char* closed;
    const char* nsa_after;           // ms; "" blank
    const char* nsr_after;
};

std::vector<DialPulse> pulses(int count, uint32_t break_ms, uint32_t make_ms) {
    return std::vector<DialPulse>(size_t(count), DialPulse{break_ms, make_ms});
}

std::vector<DialPulse> operator+(std::vector<DialPulse> a, const std::vector<DialPulse>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

DialTiming timing(uint32_t DialTiming::*field, uint32_t value) {
    DialTiming t;
    t.*field = value;
    return t;
}

// What one row of the report says, copied out during the run.
struct Seen {
    ReportRow row;
    std::string verdict, hz, closed;
};

std::string take_temp(int32_t start) {
    std::string text = temp_text(start);
    reset_temp(start);
    return text;
}

// Dials every case on one dial of the given wiring, switches the test off
// a second after the last pulse, reads the rows and the summary, and saves
// the CSV.
struct VerdictRun {
    VerdictRun(unsigned wiring, const std::vector<DialCase>& cases, const fs::path& csv,
               std::vector<std::string> options = {})
        : dial(wiring) {
        run.options = std::move(options);
        const bool english = std::find(run.options.begin(), run.options.end(), "--language=en") != run.options.end();
        dial.start_at(run.start_reading() + DIAL_START_MS);
        for (size_t i = 0; i < cases.size(); ++i) {
            dial.pulses(cases[i].pulses, cases[i].timing);
            if (cases[i].extra == FLICKER_NO_PASS_SEES) dial.bounce(DIAL_NSI, 3, 1, 0);
            dial.pause(700);
        }
        run.sim.serial.add_port("COM5");
        run.sim.serial.attach_dial("COM5", &dial);
        run.dialogs.answer_message(platform::ANSWER_OK);   // the port found at start
        run.dialogs.answer_file(csv.string(), 1).answer_message(platform::ANSWER_OK);
        run.click_at(1000, GADGET_START_TOGGLE);
        for (size_t i = 0; i < cases.size(); ++i)
            if (cases[i].extra == STALL_SWALLOWS_A_PULSE) run.stall_at(first_opening(int(i)) + 63, 120);
        const uint32_t end = DIAL_START_MS + dial.edges(DIAL_NSI).back().at_ms + 1000;
        run.click_at(end, GADGET_START_TOGGLE);
        run.click_at(end + 100, GADGET_REPORT);
        run.at(end + 150, [this] {
            for (int32_t i = 0; i < report_rows(); ++i) {
                Seen seen{report_row(i), "", "", ""};
                seen.verdict = take_temp(digit_verdict(seen.row.faults));
                seen.hz = take_temp(column_text(COLUMN_FREQUENCY_CELL, seen.row));
                seen.closed = take_temp(column_text(COLUMN_CLOSED_CELL, seen.row));
                rows.push_back(seen);
            }
            summary = report_summary();
            series = take_temp(series_verdict(summary));
        });
        run.click_at(end + 300, GADGET_SAVE);
        run.click_at(end + 500, GADGET_END);
        exit_code = run.run();
        std::string bytes;
        lines = read_csv(csv, &bytes, english ? "," : ";");
    }

    uint32_t first_opening(int digit) const {
        for (const DialEdge& e : dial.edges(DIAL_NSI))
            if (e.digit == digit) return DIAL_START_MS + e.at_ms;
        return 0;
    }

    // The digit's first CSV line, by the name of each column.
    std::map<std::string, std::string> csv_digit(int number) const {
        std::map<std::string, std::string> fields;
        if (lines.empty()) return fields;
        for (size_t i = 1; i < lines.size(); ++i) {
            if (lines[i].empty() || lines[i][0] != std::to_string(number)) continue;
            for (size_t c = 0; c < lines[0].size() && c < lines[i].size(); ++c) fields[lines[0][c]] = lines[i][c];
            break;
        }
        return fields;
    }

    ProgramRun run;
    SimDial dial;
    std::vector<Seen> rows;
    ReportSummary summary{};
    std::string series;
    std::vector<std::vector<std::string>> lines;
    int exit_code = -1;
};

std::string ms_text(int32_t ms) { return ms == NOT_MEASURED ? "" : std::to_string(ms); }

// The CSV's column names in the language of the run.
struct Columns {
    const char *verdict, *hz, *share, *nsa_after, *nsr_after, *nsa_before, *nsr_before, *pulses, *digit, *shortest, *longest;
};
const Columns GERMAN_COLUMNS = {"Urteil", "Frequenz Hz", "nsi zu %", "nsa nach ms", "nsr nach ms", "nsa vor ms",
                                "nsr vor ms", "Impulse", "Ziffer", "kürzeste Periode ms", "längste Periode ms"};
const Columns ENGLISH_COLUMNS = {"verdict", "pulse speed pps", "break %", "nsa after ms", "nsr after ms", "nsa before ms",
                                 "nsr before ms", "pulses", "digit", "shortest period ms", "longest period ms"};

void check(const VerdictRun& run, const std::vector<DialCase>& cases, const Columns& columns = GERMAN_COLUMNS) {
    ASSERT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.rows.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const DialCase& c = cases[i];
        const Seen& seen = run.rows[i];
        SCOPED_TRACE(testing::Message() << "digit " << i + 1 << ": " << c.name);
        EXPECT_EQ(seen.row.number, int32_t(i + 1));
        EXPECT_EQ(seen.verdict, c.verdict);
        EXPECT_EQ(seen.hz, c.hz);
        EXPECT_EQ(seen.closed, c.closed);
        EXPECT_EQ(ms_text(seen.row.nsa_after_ms), c.nsa_after);
        EXPECT_EQ(ms_text(seen.row.nsr_after_ms), c.nsr_after);
        const auto fields = run.csv_digit(int(i + 1));
        ASSERT_FALSE(fields.empty()) << "no CSV line";
        struct {
            const std::map<std::string, std::string>& fields;
            std::string at(const std::string& column) const {
                const auto found = fields.find(column);
                return found != fields.end() ? found->second : "<no column \"" + column + "\">";
            }
        } csv{fields};
        EXPECT_EQ(csv.at(columns.verdict), c.verdict);
        EXPECT_EQ(csv.at(columns.hz), c.hz);
        EXPECT_EQ(csv.at(columns.share), c.closed);
        EXPECT_EQ(csv.at(columns.nsa_after), c.nsa_after);
        EXPECT_EQ(csv.at(columns.nsr_after), c.nsr_after);
        EXPECT_EQ(csv.at(columns.nsa_before), ms_text(seen.row.nsa_before_ms));
        EXPECT_EQ(csv.at(columns.nsr_before), ms_text(seen.row.nsr_before_ms));
        EXPECT_EQ(csv.at(columns.pulses), std::to_string(seen.row.pulses));
        EXPECT_EQ(csv.at(columns.shortest), ms_text(seen.row.shortest_period_ms));
        EXPECT_EQ(csv.at(columns.longest), ms_text(seen.row.longest_period_ms));
        EXPECT_EQ(csv.at(columns.digit), seen.row.digit >= 0 ? std::to_string(seen.row.digit) : "");
    }
}

// Norm of the Deutsche Bundespost: mean period 90 to 110 ms, nsi closed
// 10/29 (34.5 %, break:make 1.9:1) to 10/23 (43.5 %, 1.3:1) of a period.
// The mean period is taken from the first closing to the last.
const DialTiming NORM{};

const std::vector<DialCase> ALL_WIRED = {
    {"a good dial", pulses(10, 62, 38), NORM, NONE, "in Toleranz", "10,00", "38,0", "18", "18"},
    // 9.0909 Hz is within the norm, whose lower limit the report shows as
    // 9,10 Hz: a figure within the norm is shown within its limits.
    {"mean period 110 ms", pulses(10, 68, 42), NORM, NONE, "in Toleranz", "9,10", "38,2", "18", "18"},
    // The gauge shows 9.1, the edge of the old tolerance: the exact mean is out.
    {"mean period 110.1 ms", pulses(9, 68, 42) + pulses(1, 69, 42), NORM, NONE, "zu langsam", "9,08", "38,1", "18", "18"},
    {"mean period 90 ms", pulses(10, 55, 35), NORM, NONE, "in Toleranz", "11,11", "38,9", "18", "18"},
    {"mean period 89.9 ms", pulses(9, 55, 35) + pulses(1, 54, 35), NORM, NONE, "zu schnell", "11,12", "38,9", "18", "18"},
    // Both passed the old figures (23.2 to 47.4 %).
    {"70/30", pulses(10, 70, 30), NORM, NONE, "Pause zu kurz", "10,00", "30,0", "18", "18"},
    {"55/45", pulses(10, 55, 45), NORM, NONE, "Pause zu lang", "10,00", "45,0", "18", "18"},
    {"closed exactly 10/29", {{62, 35}, {66, 35}, {67, 38}}, NORM, NONE, "in Toleranz", "9,85", "34,5", "18", "18"},
    {"closed just below 10/29", {{62, 35}, {66, 35}, {68, 38}}, NORM, NONE, "Pause zu kurz", "9,80", "34,3", "18", "18"},
    // 43.48 % on a limit shown as 43,4 %.
    {"closed exactly 10/23", {{62, 45}, {58, 45}, {59, 38}}, NORM, NONE, "in Toleranz", "9,66", "43,4", "18", "18"},
    {"closed just above 10/23", {{62, 45}, {58, 46}, {59, 38}}, NORM, NONE, "Pause zu lang", "9,62", "43,8", "18", "18"},
    {"first period 110 ms", pulses(1, 72, 38) + pulses(9, 62, 38), NORM, NONE, "in Toleranz", "10,00", "38,0", "18", "18"},
    {"first period 111 ms", pulses(1, 73, 38) + pulses(9, 62, 38), NORM, NONE, "Anlauf zu langsam", "10,00", "38,0", "18", "18"},
    {"first period 90 ms", pulses(1, 52, 38) + pulses(9, 62, 38), NORM, NONE, "in Toleranz", "10,00", "38,0", "18", "18"},
    {"first period 89 ms", pulses(1, 51, 38) + pulses(9, 62, 38), NORM, NONE, "Anlauf zu schnell", "10,00", "38,0", "18", "18"},
    // A worn governor: the old verdict passed it.
    {"first break 90 ms", pulses(1, 90, 38) + pulses(2, 62, 38), NORM, NONE, "Anlauf zu langsam", "10,00", "38,0", "18", "18"},
    {"periods 10 % off the mean", {{62, 38}, {72, 38}, {52, 38}, {62, 38}, {62, 38}}, NORM, NONE, "in Toleranz", "10,00",
     "38,0", "18", "18"},
    {"periods 11 % off the mean", {{62, 38}, {73, 38}, {51, 38}, {62, 38}, {62, 38}}, NORM, NONE, "Ablauf ungleichmäßig",
     "10,00", "38,0", "18", "18"},
    {"eleven pulses", pulses(11, 62, 38), NORM, NONE, "mehr als 10 Impulse", "10,00", "38,0", "18", "18"},
    // Two pulses: one make, so only the absolute limit applies.
    {"a make of 9 ms", {{62, 9}, {62, 38}}, NORM, NONE, "nsi prellt", "14,08", "12,7", "18", "18"},
    {"a make of 10 ms", {{62, 10}, {62, 38}}, NORM, NONE, "zu schnell, Pause zu kurz", "13,89", "13,9", "18", "18"},
    // Makes of 40 ms and one of half that: not yet far shorter; one less is.
    {"a make of half the others", pulses(4, 60, 40) + std::vector<DialPulse>{{60, 20}, {80, 38}}, NORM, NONE, "in Toleranz",
     "10,00", "36,0", "18", "18"},
    {"a make below half the others", pulses(4, 60, 40) + std::vector<DialPulse>{{60, 19}, {81, 38}}, NORM, NONE, "nsi prellt",
     "10,00", "35,8", "18", "18"},
    // The machine stalled for 120 ms and swallowed the second pulse: the
    // gauges showed 7.5 Hz and 53 %, the report judges nothing.
    {"a stall in the digit", pulses(5, 62, 38), NORM, STALL_SWALLOWS_A_PULSE, "nicht messbar – neu wählen", "7,50", "53,5",
     "18", "18"},
    {"a flicker no pass sees, no EP", pulses(5, 62, 38), NORM, FLICKER_NO_PASS_SEES, "nsi prellt vielleicht – mit EP neu wählen",
     "10,00", "38,0", "18", "18"},
    // Contacts switching exactly at the first opening or last closing are inside the train.
    {"nsa closes at the first opening", pulses(3, 62, 38), timing(&DialTiming::nsa_wind_up_ms, 0), NONE,
     "nsa schaltet zu spät", "10,00", "38,0", "18", "18"},
    {"nsa closes 1 ms before", pulses(3, 62, 38), timing(&DialTiming::nsa_wind_up_ms, 1), NONE, "in Toleranz", "10,00",
     "38,0", "18", "18"},
    {"nsa opens at the last closing", pulses(3, 62, 38), timing(&DialTiming::nsa_run_down_ms, 0), NONE,
     "nsa schaltet zu früh", "10,00", "38,0", "0", "18"},
    {"nsa opens 1 ms after", pulses(3, 62, 38), timing(&DialTiming::nsa_run_down_ms, 1), NONE, "in Toleranz", "10,00",
     "38,0", "1", "18"},
    {"nsr opens at the first opening", pulses(3, 62, 38), timing(&DialTiming::nsr_wind_up_ms, 0), NONE,
     "nsr schaltet zu spät", "10,00", "38,0", "18", "18"},
    {"nsr opens 1 ms before", pulses(3, 62, 38), timing(&DialTiming::nsr_wind_up_ms, 1), NONE, "in Toleranz", "10,00",
     "38,0", "18", "18"},
    {"nsr closes at the last closing", pulses(3, 62, 38), timing(&DialTiming::nsr_run_down_ms, 0), NONE,
     "nsr schaltet zu früh", "10,00", "38,0", "18", "0"},
    {"nsr closes 1 ms after", pulses(3, 62, 38), timing(&DialTiming::nsr_run_down_ms, 1), NONE, "in Toleranz", "10,00",
     "38,0", "18", "1"},
    // A digit may end 101 ms after its last edge: a contact back later holds it up.
    {"nsa back 101 ms after", pulses(3, 62, 38), timing(&DialTiming::nsa_run_down_ms, 101), NONE, "in Toleranz", "10,00",
     "38,0", "101", "18"},
    {"nsa back 102 ms after", pulses(3, 62, 38), timing(&DialTiming::nsa_run_down_ms, 102), NONE, "nsa kommt zu spät zurück",
     "10,00", "38,0", "102", "18"},
    {"nsr back 101 ms after", pulses(3, 62, 38), timing(&DialTiming::nsr_run_down_ms, 101), NONE, "in Toleranz", "10,00",
     "38,0", "18", "101"},
    {"nsr back 102 ms after", pulses(3, 62, 38), timing(&DialTiming::nsr_run_down_ms, 102), NONE, "nsr kommt zu spät zurück",
     "10,00", "38,0", "18", "102"},
    // With nsa away the digit goes on through a long break: one digit,
    // named for its pause, whose speed and share are not judged.
    {"a break of 300 ms inside the train", pulses(3, 62, 38) + pulses(1, 300, 38), NORM, NONE, "Impulszug stockt", "5,58",
     "21,2", "18", "18"},
    // A last break past the second nsa may hold a digit: the digit ends
    // 1001 ms into it with nsi open. nsr is back 18 ms into the break,
    // before the evaluation; nsa only 18 ms after nsi closes again.
    {"nsi still open", pulses(3, 62, 38) + pulses(1, 1300, 38), timing(&DialTiming::nsr_early_ms, 1282), NONE,
     "nsi bleibt offen, nsa kommt zu spät zurück", "10,00", "38,0", "", "56"},
    // Last: contacts that never come back hold the digit until the test is switched off.
    {"nsa and nsr never back", pulses(3, 62, 38), [] {
         DialTiming t;
         t.nsa_run_down_ms = t.nsr_run_down_ms = 60000;
         return t;
     }(),
     NONE, "nsa kommt nicht zurück, nsr kommt nicht zurück", "10,00", "38,0", "", ""},
};

TEST(Verdicts, EveryDialOfTheTableWithAllContactsWired) {
    TempFolder folder("verdicts-all");
    const VerdictRun run(DIAL_WIRED_ALL, ALL_WIRED, folder.path / "reihe.csv");
    check(run, ALL_WIRED);
    // Two digits the measurement cannot judge are out of every count and mean.
    EXPECT_EQ(run.summary.digits, int32_t(ALL_WIRED.size()));
    EXPECT_EQ(run.summary.unjudged, 2);
    int expected_faulty = 0;
    for (const DialCase& c : ALL_WIRED) expected_faulty += std::string(c.verdict) != "in Toleranz";
    EXPECT_EQ(run.summary.out_of_tolerance, expected_faulty - 2);
}

const std::vector<DialCase> NSI_ONLY = {
    {"a good dial", pulses(10, 62, 38), NORM, NONE, "in Toleranz", "10,00", "38,0", "", ""},
    {"nsi still open", pulses(2, 62, 38) + pulses(1, 300, 38), NORM, NONE, "nsi bleibt offen", "10,00", "38,0", "", ""},
    {"too slow", pulses(4, 70, 45), NORM, NONE, "zu langsam", "8,70", "39,1", "", ""},
};

TEST(Verdicts, WithNsiAloneNoContactIsJudged) {
    TempFolder folder("verdicts-nsi");
    check(VerdictRun(DIAL_WIRED_NSI, NSI_ONLY, folder.path / "reihe.csv"), NSI_ONLY);
}

// Without nsa the loop ends a digit by silence and clears the nsr log a
// pass after the evaluation: a late nsr is still told from a missing one.
const std::vector<DialCase> NSI_AND_NSR = {
    {"a good dial", pulses(10, 62, 38), NORM, NONE, "in Toleranz", "10,00", "38,0", "", "18"},
    {"nsr back 101 ms after", pulses(3, 62, 38), timing(&DialTiming::nsr_run_down_ms, 101), NONE, "in Toleranz", "10,00",
     "38,0", "", "101"},
    {"nsr back 102 ms after", pulses(3, 62, 38), timing(&DialTiming::nsr_run_down_ms, 102), NONE, "nsr kommt zu spät zurück",
     "10,00", "38,0", "", "102"},
    {"nsr never back", pulses(3, 62, 38), timing(&DialTiming::nsr_run_down_ms, 60000), NONE, "nsr kommt nicht zurück", "10,00",
     "38,0", "", ""},
};

TEST(Verdicts, WithoutNsaTheReturnOfNsrIsStillJudged) {
    TempFolder folder("verdicts-nsr");
    check(VerdictRun(DIAL_WIRED_NSI | DIAL_WIRED_NSR, NSI_AND_NSR, folder.path / "reihe.csv"), NSI_AND_NSR);
}

// The British norm (GPO): 7 to 12 pulses per second, so mean periods of
// 1000/12 to 1000/7 ms, and 63 to 72 % break: nsi closed 28 to 37 %. The
// program speaks German here; only the norm differs.
const std::vector<DialCase> GPO_GERMAN = {
    {"66/34", pulses(10, 66, 34), NORM, NONE, "in Toleranz", "10,00", "34,0", "18", "18"},
    // A German dial at 1.6:1 makes too long for the GPO.
    {"62/38", pulses(10, 62, 38), NORM, NONE, "Pause zu lang", "10,00", "38,0", "18", "18"},
    {"72 % break", pulses(10, 72, 28), NORM, NONE, "in Toleranz", "10,00", "28,0", "18", "18"},
    {"73 % break", pulses(10, 73, 27), NORM, NONE, "Pause zu kurz", "10,00", "27,0", "18", "18"},
    {"63 % break", pulses(10, 63, 37), NORM, NONE, "in Toleranz", "10,00", "37,0", "18", "18"},
    // Seven periods of 1000 ms in all: exactly 7 pps; one more ms is slower.
    {"7 pps", {{94, 48}, {94, 48}, {95, 48}, {95, 48}, {95, 48}, {95, 48}, {95, 48}, {95, 48}}, NORM, NONE, "in Toleranz",
     "7,00", "33,6", "18", "18"},
    {"below 7 pps", {{94, 48}, {95, 48}, {95, 48}, {95, 48}, {95, 48}, {95, 48}, {95, 48}, {95, 48}}, NORM, NONE,
     "zu langsam", "6,99", "33,6", "18", "18"},
    // Three periods of 250 ms in all: exactly 12 pps; one ms less is faster.
    {"12 pps", {{56, 28}, {55, 28}, {56, 28}, {55, 28}}, NORM, NONE, "in Toleranz", "12,00", "33,6", "18", "18"},
    {"above 12 pps", {{56, 28}, {55, 28}, {55, 28}, {55, 28}}, NORM, NONE, "zu schnell", "12,05", "33,7", "18", "18"},
};

TEST(Verdicts, AgainstTheBritishNormEachLimitOnBothSides) {
    TempFolder folder("verdicts-gpo");
    check(VerdictRun(DIAL_WIRED_ALL, GPO_GERMAN, folder.path / "reihe.csv", {"--norm=gb"}), GPO_GERMAN);
}

// The Bell System: dials adjusted to 9.5 to 10.5 pulses per second, mean
// periods of 2000/21 to 2000/19 ms. No tolerance of the break share has a
// source: it is shown, never judged.
// Every judged verdict says that the share was not judged.
#define NOT_JUDGED " (Anteil nsi zu nicht beurteilt)"
const std::vector<DialCase> BELL_GERMAN = {
    {"62/38", pulses(10, 62, 38), NORM, NONE, "in Toleranz" NOT_JUDGED, "10,00", "38,0", "18", "18"},
    {"70/30 is not judged", pulses(10, 70, 30), NORM, NONE, "in Toleranz" NOT_JUDGED, "10,00", "30,0", "18", "18"},
    // Nine periods: 947 ms in all is within 2000/19 ms each, 948 ms is not.
    {"9.5 pps", pulses(8, 65, 40) + pulses(2, 66, 40), NORM, NONE, "in Toleranz" NOT_JUDGED, "9,50", "38,0", "18", "18"},
    {"below 9.5 pps", pulses(7, 65, 40) + pulses(3, 66, 40), NORM, NONE, "zu langsam" NOT_JUDGED, "9,49", "38,0", "18", "18"},
    // 858 ms is within 2000/21 ms each, 857 ms is not. The second is
    // 10.502 pps: shown as 10,51, beyond the limit of 10,5, not as 10,50.
    {"10.5 pps", pulses(1, 60, 36) + pulses(6, 59, 36) + pulses(3, 60, 36), NORM, NONE, "in Toleranz" NOT_JUDGED, "10,49",
     "37,8", "18", "18"},
    {"above 10.5 pps", pulses(1, 60, 36) + pulses(7, 59, 36) + pulses(2, 60, 36), NORM, NONE, "zu schnell" NOT_JUDGED, "10,51",
     "37,8", "18", "18"},
    // A digit the measurement cannot judge says only that.
    {"a stall in the digit", pulses(5, 62, 38), NORM, STALL_SWALLOWS_A_PULSE, "nicht messbar – neu wählen", "7,50", "53,5",
     "18", "18"},
};
#undef NOT_JUDGED

TEST(Verdicts, AgainstTheBellNormThePulseSpeedOnlyIsJudged) {
    TempFolder folder("verdicts-bell");
    check(VerdictRun(DIAL_WIRED_ALL, BELL_GERMAN, folder.path / "reihe.csv", {"--norm=us"}), BELL_GERMAN);
}

// In English the report and the CSV give percent break and judge it: the
// British limits, read back in English words, from a comma-separated file.
const std::vector<DialCase> GPO_ENGLISH = {
    {"66 % break", pulses(10, 66, 34), NORM, NONE, "in tolerance", "10.00", "66.0", "18", "18"},
    {"62 % break", pulses(10, 62, 38), NORM, NONE, "percent break too low", "10.00", "62.0", "18", "18"},
    {"72 % break", pulses(10, 72, 28), NORM, NONE, "in tolerance", "10.00", "72.0", "18", "18"},
    {"73 % break", pulses(10, 73, 27), NORM, NONE, "percent break too high", "10.00", "73.0", "18", "18"},
    {"below 7 pps", {{94, 48}, {95, 48}, {95, 48}, {95, 48}, {95, 48}, {95, 48}, {95, 48}, {95, 48}}, NORM, NONE, "too slow",
     "6.99", "66.4", "18", "18"},
    {"nsa late", pulses(3, 66, 34), timing(&DialTiming::nsa_wind_up_ms, 0), NONE, "nsa switches too late", "10.00",
     "66.0", "18", "18"},
    // Two faults: a verdict with a comma, quoted in the file.
    {"nsi still open", pulses(3, 66, 34) + pulses(1, 1300, 34), timing(&DialTiming::nsr_early_ms, 1282), NONE,
     "nsi stays open, nsa returns too late", "10.00", "66.0", "", "52"},
};

TEST(Verdicts, InEnglishThePercentBreakIsShownAndJudged) {
    TempFolder folder("verdicts-english");
    const VerdictRun run(DIAL_WIRED_ALL, GPO_ENGLISH, folder.path / "series.csv", {"--language=en", "--norm=gb"});
    check(run, GPO_ENGLISH, ENGLISH_COLUMNS);
    EXPECT_EQ(run.lines.at(0).at(0), "No.") << "an English file has no byte-order mark before its first heading";

    // Python's csv module with its defaults (comma, double quotes, the
    // platform's UTF-8) reads the same values from each digit's first row.
    const fs::path script = folder.path / "read.py", out = folder.path / "read.txt";
    std::ofstream(script) << "import csv, sys\n"
                             "first = {}\n"
                             "for row in csv.DictReader(open(sys.argv[1], newline='')):\n"
                             "    first.setdefault(row['No.'], row)\n"
                             "for number in sorted(first, key=int):\n"
                             "    row = first[number]\n"
                             "    print('|'.join([number, row['verdict'], row['pulse speed pps'], row['break %']]))\n";
    const std::string command = "python3 '" + script.string() + "' '" + (folder.path / "series.csv").string() + "' > '" +
                                out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream read(out);
    std::string line;
    for (size_t i = 0; i < GPO_ENGLISH.size(); ++i) {
        ASSERT_TRUE(std::getline(read, line)) << "row " << i + 1;
        const DialCase& c = GPO_ENGLISH[i];
        EXPECT_EQ(line, std::to_string(i + 1) + "|" + c.verdict + "|" + c.hz + "|" + c.closed);
    }
    EXPECT_FALSE(std::getline(read, line)) << line;
}

}  // namespace
