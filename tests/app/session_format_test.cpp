// The session file's format on its own: a record written and read back
// gives the digit as it was, and whatever bytes a file holds, reading keeps
// its bounds and says what it skipped. Every limit is tried on both sides.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/session/session_format.h"
#include "runtime/base/dates.h"

namespace {

// A digit with every field away from its default.
SessionDigit full_digit(int32_t test = 2, int32_t stretch = 3, int32_t mark = MARK_ADJUSTED) {
    SessionDigit s{};
    s.test = test, s.stretch = stretch, s.mark = mark;
    SeriesDigit& d = s.digit;
    d.kept = 1;
    d.taken = make_date(2024, 5, 1, 20, 15, 3);
    d.time_base = -123456789;
    d.nsi_edges = 7;
    const int32_t nsi[] = {0, 63, 101, 164, 202, 266, 303};
    std::memcpy(d.nsi_ms, nsi, sizeof nsi);
    d.nsi_edges_past_log = 4;
    d.nsa_edges = 3;
    d.nsa_ms[0] = -40, d.nsa_ms[1] = 980, d.nsa_ms[2] = 1200;
    d.nsr_edges = 2;
    d.nsr_ms[0] = -35, d.nsr_ms[1] = 975;
    d.wired = RETURN_NSA | RETURN_NSR;
    d.away_at_start = RETURN_NSR;
    d.away_at_end = RETURN_NSA;
    d.nsa_back_ms = 1200;
    d.nsr_back_ms = NOT_MEASURED;
    d.returns_late = RETURN_NSA;
    d.frequency_hz = 9.523809f;
    d.closed_percent = 38;
    d.largest_gap_ms = 17;
    d.timing_notes = TIMING_GAP_NOTED | TIMING_TONE_NOTED;
    d.lost_edges = 2;
    d.bounce_delay_ms = 3;
    d.adapter_latency_ms = 16;
    return s;
}

std::string header() {
    char out[2 * SESSION_RECORD_BYTES];
    return std::string(out, header_records(out, make_date(2024, 5, 1, 20, 15, 0)));
}

std::string digit_line(int32_t number, const SessionDigit& d) {
    char out[SESSION_RECORD_BYTES];
    return std::string(out, digit_record(out, number, d));
}

struct Read {
    SessionLoad load;
    std::vector<SessionDigit> digits;
};

Read read(const std::string& bytes, int32_t capacity = 10) {
    Read r;
    r.digits.resize(size_t(capacity));
    r.load = read_session(bytes.data(), bytes.size(), r.digits.data(), capacity);
    r.digits.resize(size_t(r.load.digits));
    return r;
}

// A digit line with one field's value replaced (or added when it was not there).
std::string with_field(const std::string& line, const std::string& key, const std::string& value) {
    std::string body = line.substr(0, line.size() - 1);
    const size_t at = body.find(" " + key + "=");
    if (at == std::string::npos) return body + " " + key + "=" + value + "\n";
    const size_t end = body.find(' ', at + 1);
    return body.substr(0, at) + " " + key + "=" + value + (end == std::string::npos ? "" : body.substr(end)) + "\n";
}

int32_t problems(const SessionLoad& load, SessionProblem kind) { return load.problems[kind].count; }

}  // namespace

TEST(SessionFormat, ADigitReadBackIsTheDigitAsWritten) {
    const SessionDigit written = full_digit();
    const Read r = read(header() + digit_line(1, written));
    ASSERT_EQ(r.load.refusal, REFUSED_NONE);
    ASSERT_EQ(r.load.digits, 1);
    EXPECT_FALSE(session_has_problems(r.load));
    EXPECT_EQ(std::memcmp(&r.digits[0].digit, &written.digit, sizeof(SeriesDigit)), 0) << digit_line(1, written);
    EXPECT_EQ(r.digits[0].test, 2);
    EXPECT_EQ(r.digits[0].stretch, 3);
    EXPECT_EQ(r.digits[0].mark, MARK_ADJUSTED);
    EXPECT_EQ(r.load.started, make_date(2024, 5, 1, 20, 15, 0));
    EXPECT_EQ(r.load.version, 1);
}

TEST(SessionFormat, TheFileReadsAsItsDocumentationSays) {
    const std::string line = digit_line(12, full_digit());
    EXPECT_EQ(header(), "waehlprobe-session 1\nsession started=2024-05-01T20:15:00\n");
    EXPECT_EQ(line,
              "digit number=12 test=2 stretch=3 mark=adjusted taken=2024-05-01T20:15:03 nsi=0,63,101,164,202,266,303 "
              "nsi-past-log=4 nsa=-40,980,1200 nsr=-35,975 wired=nsa,nsr away-at-start=nsr away-at-end=nsa nsa-back=1200 "
              "nsr-back= late-returns=nsa frequency=9.523809 closed-percent=38 largest-gap=17 notes=gap,tone lost-edges=2 "
              "ep=4 latency=16 time-base=-123456789\n");
    char out[SESSION_RECORD_BYTES];
    EXPECT_EQ(std::string(out, test_record(out, 3, make_date(2024, 5, 1, 21, 0, 0), "COM 5%")),
              "test number=3 started=2024-05-01T21:00:00 port=COM%205%25\n");
    EXPECT_EQ(std::string(out, return_record(out, 12, RETURN_NSR, 1430)), "return digit=12 contact=nsr at=1430\n");
    EXPECT_EQ(std::string(out, mark_record(out, make_date(2024, 5, 1, 21, 1, 0))), "adjusted at=2024-05-01T21:01:00\n");
    EXPECT_EQ(std::string(out, end_record(out, make_date(2024, 5, 1, 22, 0, 0))), "end at=2024-05-01T22:00:00\n");
}

TEST(SessionFormat, TheLongestDigitFitsItsRecord) {
    SessionDigit d = full_digit(SESSION_MAX_TESTS, SESSION_CAPACITY);
    d.digit.nsi_edges = SERIES_NSI_EDGES;
    for (int32_t i = 0; i < SERIES_NSI_EDGES; ++i) d.digit.nsi_ms[i] = i == 0 ? 0 : SESSION_MAX_MS;
    d.digit.nsa_edges = d.digit.nsr_edges = SERIES_CONTACT_EDGES;
    for (int32_t i = 0; i < SERIES_CONTACT_EDGES; ++i) d.digit.nsa_ms[i] = d.digit.nsr_ms[i] = -SESSION_MAX_MS;
    d.digit.timing_notes = 7;
    d.digit.time_base = INT32_MIN;
    const std::string line = digit_line(SESSION_CAPACITY, d);
    EXPECT_LT(line.size(), size_t(1024)) << "the bounds of a file assume this";
    const Read r = read(header() + line);
    ASSERT_EQ(r.load.digits, 1);
    EXPECT_EQ(std::memcmp(&r.digits[0].digit, &d.digit, sizeof(SeriesDigit)), 0);
}

TEST(SessionFormat, LateReturnsTestsAndMarksComeBackInPlace) {
    SessionDigit first = full_digit(1, 1, MARK_NEW_TEST), second = full_digit(1, 1, MARK_NONE);
    second.digit.nsa_back_ms = NOT_MEASURED;
    second.digit.returns_late = 0;
    char out[SESSION_RECORD_BYTES];
    std::string file = header() + std::string(out, test_record(out, 1, 0, "COM5")) + digit_line(1, first) + digit_line(2, second);
    file += std::string(out, return_record(out, 2, RETURN_NSA, 1500));
    Read r = read(file);
    ASSERT_EQ(r.load.digits, 2);
    EXPECT_EQ(r.digits[1].digit.nsa_back_ms, 1500);
    EXPECT_EQ(r.digits[1].digit.returns_late, RETURN_NSA);
    EXPECT_EQ(r.digits[0].digit.nsa_back_ms, 1200) << "the first keeps its own";
    EXPECT_EQ(r.load.pending_mark, MARK_NONE);
    EXPECT_STREQ(r.load.port, "COM5");
    EXPECT_EQ(r.load.ended, 0);

    // A return that names another digit than the last is not given to the last.
    r = read(file + std::string(out, return_record(out, 1, RETURN_NSR, 1600)));
    EXPECT_EQ(r.digits[1].digit.nsr_back_ms, NOT_MEASURED);
    EXPECT_EQ(problems(r.load, PROBLEM_DAMAGED), 1);

    // A mark waits for the next digit; a test start after it wins.
    r = read(file + std::string(out, mark_record(out, 0)));
    EXPECT_EQ(r.load.pending_mark, MARK_ADJUSTED);
    const std::string test2 = std::string(out, test_record(out, 2, 0, "COM\xF0\x9F\x98\x80"));
    r = read(file + std::string(out, mark_record(out, 0)) + test2 + std::string(out, mark_record(out, 0)));
    EXPECT_EQ(r.load.pending_mark, MARK_NEW_TEST);
    EXPECT_EQ(r.load.tests, 2);
    EXPECT_STREQ(r.load.port, "COM\xF0\x9F\x98\x80");
    r = read(file + std::string(out, end_record(out, 0)));
    EXPECT_EQ(r.load.ended, 1);
}

TEST(SessionFormat, FieldsAndRecordsOfALaterVersionAreSkipped) {
    std::string line = digit_line(1, full_digit());
    line = with_field(line, "colour-of-dial", "black");
    const Read r = read(header() + "weather at=2024-05-01T20:15:00 sky=grey\n" + line + "\n\r\n");
    EXPECT_EQ(r.load.digits, 1);
    EXPECT_FALSE(session_has_problems(r.load));
}

TEST(SessionFormat, LinesEndedForWindowsRead) {
    std::string file = header() + digit_line(1, full_digit());
    for (size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 2)) file.insert(at, "\r");
    const Read r = read(file);
    EXPECT_EQ(r.load.digits, 1);
    EXPECT_FALSE(session_has_problems(r.load));
}

// The first line decides whether a file is a session at all.
TEST(SessionFormat, TheFirstLineRefusesForeignFutureAndBrokenFiles) {
    const std::string rest = "\n" + digit_line(1, full_digit());
    struct Case {
        std::string first;
        SessionRefusal refusal;
    } cases[] = {
        {"waehlprobe-session 1", REFUSED_NONE},
        {"\xEF\xBB\xBFwaehlprobe-session 1", REFUSED_NONE},
        {"waehlprobe-session 1 written-by=someone", REFUSED_NONE},
        {"waehlprobe-session 2", REFUSED_FUTURE_VERSION},
        {"waehlprobe-session 0", REFUSED_NOT_A_SESSION},
        {"waehlprobe-session", REFUSED_NOT_A_SESSION},
        {"waehlprobe-session x", REFUSED_NOT_A_SESSION},
        {"waehlprobe-sessions 1", REFUSED_NOT_A_SESSION},
        {"\x89PNG\r", REFUSED_NOT_UTF8},
        {"GIF89a", REFUSED_NOT_A_SESSION},
        {"Nr.;Impuls;öffnet ms", REFUSED_NOT_A_SESSION},
        {"waehlprobe-session 1\xC3", REFUSED_NOT_UTF8},
        {"\xFF\xFEw\0a", REFUSED_NOT_UTF8},
        {"", REFUSED_NOT_A_SESSION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const Read r = read(c.first + rest);
        EXPECT_EQ(r.load.refusal, c.refusal);
        EXPECT_EQ(r.load.digits, c.refusal == REFUSED_NONE ? 1 : 0);
    }
    EXPECT_EQ(read("").load.refusal, REFUSED_NOT_A_SESSION);
}

// A power cut can end the file anywhere in the record being written: the
// record is skipped, the ones before load. With its line break it is whole.
TEST(SessionFormat, ARecordCutAtEveryByteIsSkippedAndTheRestLoads) {
    const std::string before = header() + digit_line(1, full_digit());
    const std::string last = digit_line(2, full_digit());
    const int32_t last_line = 4;
    for (size_t cut = 1; cut < last.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Read r = read(before + last.substr(0, cut));
        ASSERT_EQ(r.load.digits, 1);
        EXPECT_EQ(problems(r.load, PROBLEM_CUT_OFF), 1);
        EXPECT_EQ(r.load.problems[PROBLEM_CUT_OFF].first_line, last_line);
        EXPECT_EQ(problems(r.load, PROBLEM_DAMAGED), 0);
    }
    const Read whole = read(before + last);
    EXPECT_EQ(whole.load.digits, 2);
    EXPECT_FALSE(session_has_problems(whole.load));
}

// Each field out of its range on one side of a bound, and in it on the other.
TEST(SessionFormat, EveryValueIsHeldToItsRange) {
    const std::string line = digit_line(1, full_digit());
    struct Case {
        const char* key;
        std::string good, bad;
    } cases[] = {
        {"ep", "10", "11"},
        {"ep", "1", "0"},
        {"closed-percent", "100", "101"},
        {"closed-percent", "0", "-1"},
        {"nsi", "0,1,600000", "0,1,600001"},
        {"nsi", "0,5,5", "0,5,4"},
        {"nsi", "0,1,2", "0,1"},
        {"nsi", "0,1,2", "1,2,3"},
        {"nsa", "-600000,0", "-600001,0"},
        {"nsr-back", "600000", "600001"},
        {"nsr-back", "", "x"},
        {"frequency", "1000", "1000.1"},
        {"frequency", "0", "-0.5"},
        {"frequency", "9.5", "nan"},
        {"stretch", "5000", "5001"},
        {"test", "1", "0"},
        {"lost-edges", "", "-1"},
        {"latency", "1000", "1001"},
        {"largest-gap", "86400000", "86400001"},
        {"mark", "none", "maybe"},
        {"notes", "gap,edges,tone", "gap,late"},
        {"wired", "nsr", "nsi"},
        {"taken", "2038-01-18T23:59:59", "2038-01-19T00:00:00"},
        {"taken", "2024-02-29T00:00:00", "2023-02-29T00:00:00"},
        {"time-base", "-2147483648", "-2147483649"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.good + " / " + c.bad);
        const Read good = read(header() + with_field(line, c.key, c.good));
        EXPECT_EQ(good.load.digits, 1);
        EXPECT_FALSE(session_has_problems(good.load));
        const Read bad = read(header() + with_field(line, c.key, c.bad));
        EXPECT_EQ(bad.load.digits, 0);
        EXPECT_EQ(problems(bad.load, PROBLEM_DAMAGED), 1);
        EXPECT_EQ(bad.load.problems[PROBLEM_DAMAGED].first_line, 3);
    }
    for (const char* required : {"number", "test", "stretch", "mark", "taken", "nsi"}) {
        SCOPED_TRACE(required);
        std::string without = line;
        const size_t at = without.find(std::string(" ") + required + "=");
        without.erase(at, without.find(' ', at + 1) - at);
        EXPECT_EQ(read(header() + without).load.digits, 0);
    }
}

TEST(SessionFormat, ADigitWithMoreEdgesThanItsLogsIsSkippedAsSuch) {
    const std::string line = digit_line(1, full_digit());
    auto edges = [](int32_t count, int32_t first) {
        std::string list;
        for (int32_t i = 0; i < count; ++i) list += (i ? "," : "") + std::to_string(first + i);
        return list;
    };
    struct Case {
        const char* key;
        int32_t first, most;
    } cases[] = {{"nsi", 0, SERIES_NSI_EDGES}, {"nsa", -5, SERIES_CONTACT_EDGES}, {"nsr", -5, SERIES_CONTACT_EDGES}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Read full = read(header() + with_field(line, c.key, edges(c.most, c.first)));
        EXPECT_EQ(full.load.digits, 1);
        EXPECT_FALSE(session_has_problems(full.load));
        const Read over = read(header() + with_field(line, c.key, edges(c.most + 1, c.first)));
        EXPECT_EQ(over.load.digits, 0);
        EXPECT_EQ(problems(over.load, PROBLEM_TOO_MANY_EDGES), 1);
        EXPECT_EQ(problems(over.load, PROBLEM_DAMAGED), 0);
    }
}

TEST(SessionFormat, DigitsPastTheCapacityAreLeftOutAndTheirReturnsWithThem) {
    std::string file = header();
    char out[SESSION_RECORD_BYTES];
    for (int32_t n = 1; n <= 4; ++n) file += digit_line(n, full_digit());
    file += std::string(out, return_record(out, 4, RETURN_NSR, 1500));
    const Read three = read(file, 3);
    EXPECT_EQ(three.load.digits, 3);
    EXPECT_EQ(problems(three.load, PROBLEM_TOO_MANY_DIGITS), 1);
    EXPECT_EQ(three.load.problems[PROBLEM_TOO_MANY_DIGITS].first_line, 6);
    EXPECT_EQ(three.digits[2].digit.nsr_back_ms, NOT_MEASURED);
    EXPECT_EQ(problems(three.load, PROBLEM_DAMAGED), 0);
    const Read four = read(file, 4);
    EXPECT_EQ(four.load.digits, 4);
    EXPECT_FALSE(session_has_problems(four.load));
}

TEST(SessionFormat, AFullSessionLoadsAndOneDigitMoreIsLeftOut) {
    std::string file = header();
    for (int32_t n = 1; n <= SESSION_CAPACITY + 1; ++n) file += digit_line(n, full_digit(1, 1, MARK_NONE));
    const Read r = read(file, SESSION_CAPACITY);
    EXPECT_EQ(r.load.digits, SESSION_CAPACITY);
    EXPECT_EQ(problems(r.load, PROBLEM_TOO_MANY_DIGITS), 1);
}

// The bounds of the whole file: its size, its lines and a line's length.
TEST(SessionFormat, TheFileIsReadWithinItsBounds) {
    const std::string start = header();
    // A line of a record this version does not know, padded to a length with its line break.
    auto padded = [](size_t length) { return "later x=" + std::string(length - 9, 'a') + "\n"; };
    std::string exact = start;
    while (exact.size() + 4096 < SESSION_MAX_BYTES) exact += padded(4096);
    exact += padded(SESSION_MAX_BYTES - exact.size());
    ASSERT_EQ(exact.size(), SESSION_MAX_BYTES);
    EXPECT_EQ(read(exact).load.refusal, REFUSED_NONE);
    EXPECT_FALSE(session_has_problems(read(exact).load));
    EXPECT_EQ(read(exact + "\n").load.refusal, REFUSED_TOO_LARGE);

    const Read longest = read(start + padded(SESSION_MAX_LINE_BYTES + 1));
    EXPECT_FALSE(session_has_problems(longest.load)) << "a line of the longest length, its break not counted";
    const Read too_long = read(start + padded(SESSION_MAX_LINE_BYTES + 2));
    EXPECT_EQ(problems(too_long.load, PROBLEM_DAMAGED), 1);

    std::string lines = start + std::string(size_t(SESSION_MAX_LINES - 2), '\n');
    EXPECT_FALSE(session_has_problems(read(lines).load));
    const Read over = read(lines + "\n" + digit_line(1, full_digit()));
    EXPECT_EQ(problems(over.load, PROBLEM_TOO_MANY_LINES), 1);
    EXPECT_EQ(over.load.problems[PROBLEM_TOO_MANY_LINES].first_line, SESSION_MAX_LINES + 1);
    EXPECT_EQ(over.load.digits, 0);
}

TEST(SessionFormat, DamageInsideTheFileIsCountedByKindAndTheRestLoads) {
    const std::string good = digit_line(1, full_digit());
    const std::string file = header() + good + "digit n\xC3\x28mber=2\n" + good + "%%%garbage%%%\n" + "digit number=x\n" + good;
    const Read r = read(file);
    EXPECT_EQ(r.load.digits, 3);
    EXPECT_EQ(problems(r.load, PROBLEM_NOT_UTF8), 1);
    EXPECT_EQ(r.load.problems[PROBLEM_NOT_UTF8].first_line, 4);
    EXPECT_EQ(problems(r.load, PROBLEM_DAMAGED), 2);
    EXPECT_EQ(r.load.problems[PROBLEM_DAMAGED].first_line, 6);
    EXPECT_EQ(problems(r.load, PROBLEM_CUT_OFF), 0);
}
