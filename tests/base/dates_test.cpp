/*
 * Checks the date functions: make_date's validation and range, values that count wall-clock
 * seconds from 1970 whatever TZ says, splitting a value back into fields, format_date's tokens and
 * its use of the temp area, and current_date's local wall clock. ZoneGuard switches TZ for one
 * scope. DatesTest starts and stops the runtime around the tests that format, because formatting
 * writes into the runtime's temp area.
 */
#include "runtime/base/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "runtime/runtime.h"

namespace {

// Sets TZ for one test and puts the old value back afterwards.
class ZoneGuard {
public:
    // The old value is copied into a std::string because the pointer from getenv may not stay
    // valid once setenv changes the environment; tzset makes the C library read TZ again.
    explicit ZoneGuard(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // If TZ was unset before, it is unset again, which restores the default zone instead of
    // setting an empty value.
    ~ZoneGuard() {
        if (had_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// Zones with and without daylight saving, and with offsets that are not whole hours; the results
// must agree in each.
const char* const ZONES[] = {
    "UTC", "Europe/Berlin", "America/Los_Angeles", "Asia/Kolkata", "Pacific/Chatham", "Europe/Moscow",
};

class DatesTest : public ::testing::Test {
protected:
    void SetUp() override { start_runtime(); }
    void TearDown() override { stop_runtime_no_exit(); }

    // format_date writes at the top of the temp area and returns where its text begins; after the
    // copy, resetting the top there gives the space back.
    std::string format(const char* mask, DateValue date) {
        int32_t at = format_date(mask, date);
        std::string text = temp_text(at);
        reset_temp(at);
        return text;
    }
};

}  // namespace

TEST(Dates, MakeDateValidatesItsFields) {
    struct Case {
        int32_t year, month, day, hour, minute, second;
        bool valid;
    } cases[] = {
        {2008, 2, 29, 0, 0, 0, true},     {2000, 2, 29, 0, 0, 0, true},    {1900, 1, 1, 0, 0, 0, false},
        {2009, 2, 29, 0, 0, 0, false},    {2009, 2, 30, 0, 0, 0, false},
        {2009, 4, 31, 0, 0, 0, false},    {2009, 6, 31, 0, 0, 0, false},   {2009, 9, 31, 0, 0, 0, false},
        {2009, 11, 31, 0, 0, 0, false},   {2009, 12, 31, 0, 0, 0, true},   {2009, 13, 1, 0, 0, 0, false},
        {2009, 0, 1, 0, 0, 0, false},     {2009, 5, 0, 0, 0, 0, false},    {2009, 5, 32, 0, 0, 0, false},
        {2009, 5, 1, 24, 0, 0, false},    {2009, 5, 1, 0, 60, 0, false},   {2009, 5, 1, 0, 0, 60, false},
        {2009, 5, 1, -1, 0, 0, false},    {1970, 1, 1, 0, 0, 0, true},     {1969, 12, 31, 23, 59, 59, false},
        {2038, 1, 18, 23, 59, 59, true},  {2038, 1, 19, 0, 0, 0, false},   {2038, 2, 1, 0, 0, 0, false},
        {2039, 1, 1, 0, 0, 0, false},
    };
    // By these cases, valid values run from 1970-01-01 00:00:00 through 2038-01-18 23:59:59;
    // 2000-02-29 is accepted, 2009-02-29 is not, and short months, hour 24, minute 60 and second
    // 60 are rejected.
    for (const Case& c : cases) {
        DateValue date = make_date(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(date != DATE_INVALID, c.valid) << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                                 << c.minute << ":" << c.second;
    }
}

TEST(Dates, ValuesAreWallClockSecondsInEveryZone) {
    for (const char* zone : ZONES) {
        ZoneGuard guard(zone);
        // 3600 is one hour after the 1970 start in every zone, so no local offset is applied.
        EXPECT_EQ(make_date(1970, 1, 1, 1, 0, 0), 3600) << zone;
        EXPECT_EQ(make_date(1970, 1, 2, 0, 0, 0), 86400) << zone;
        // The last valid moment: 2147472000, which is 2038-01-19 00:00, minus one.
        EXPECT_EQ(make_date(2038, 1, 18, 23, 59, 59), 2147471999) << zone;
        // a summer date: no daylight-saving hour may creep in
        DateValue summer = make_date(2026, 7, 14, 14, 5, 9);
        EXPECT_EQ(summer, 1784037909) << zone;
        EXPECT_EQ(date_hour(summer), 14) << zone;
        // the hour that a spring-forward skips on the wall clock still counts as written
        EXPECT_EQ(date_hour(make_date(2026, 3, 29, 2, 30, 0)), 2) << zone;
    }
}

TEST(Dates, FieldsSplitTheValueBack) {
    struct Case {
        int32_t year, month, day, hour, minute, second;
    } cases[] = {
        {1970, 1, 1, 0, 0, 0}, {1972, 2, 29, 23, 59, 59}, {2000, 3, 1, 12, 0, 1}, {2026, 12, 8, 9, 5, 3},
        {2038, 1, 18, 23, 59, 59},
    };
    for (const Case& c : cases) {
        DateValue date = make_date(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(date_year(date), c.year);
        EXPECT_EQ(date_month(date), c.month);
        EXPECT_EQ(date_day(date), c.day);
        EXPECT_EQ(date_hour(date), c.hour);
        EXPECT_EQ(date_minute(date), c.minute);
        EXPECT_EQ(date_second(date), c.second);
    }
    // Values before 1970 split into all-zero fields; INT32_MIN checks the extreme.
    for (DateValue negative : {-1, -86400, INT32_MIN}) {
        EXPECT_EQ(date_year(negative), 0);
        EXPECT_EQ(date_month(negative), 0);
        EXPECT_EQ(date_day(negative), 0);
        EXPECT_EQ(date_hour(negative), 0);
        EXPECT_EQ(date_minute(negative), 0);
        EXPECT_EQ(date_second(negative), 0);
    }
}

TEST_F(DatesTest, FormatDateReplacesTokens) {
    DateValue december = make_date(2026, 12, 8, 9, 5, 3);
    struct Case {
        const char* mask;
        DateValue date;
        const char* text;
    } cases[] = {
        {"%dd.%mm.%yyyy", december, "08.12.2026"},
        {"%hh:%ii:%ss", december, "09:05:03"},
        {"%YY", december, "26"},
        {"%Dd.%mM.%YyYy", december, "08.12.2026"},
        {"%yyy", december, "26y"},
        {"%yyyyy", december, "2026y"},
        {"100%", december, "100%"},
        {"%", december, "%"},
        {"%%dd", december, "%08"},
        {"%x%y%d", december, "%x%y%d"},
        {"Datum: %dd.%mm.%yy", make_date(2001, 2, 3, 0, 0, 0), "Datum: 03.02.01"},
        {"%yyyy-%mm-%dd %hh:%ii:%ss", DATE_INVALID, "0000-00-00 00:00:00"},
        {"%yy", DATE_INVALID, "00"},
        {"", december, ""},
        {nullptr, december, ""},
        {"Prüfung %hh Uhr", december, "Prüfung 09 Uhr"},
    };
    // Tokens start with % and ignore case. %yyy is read as %yy plus a plain y, and a % that starts
    // no token is copied as is, so %% gives a single %. An invalid date prints zeros, and a null
    // mask gives empty text.
    for (const Case& c : cases) EXPECT_EQ(format(c.mask, c.date), c.text) << (c.mask ? c.mask : "null");
}

TEST_F(DatesTest, FormatDateResultsFollowOneAnother) {
    DateValue date = make_date(2026, 12, 8, 14, 5, 9);
    reset_temp(0);
    // start marks where the pieces join: each producer writes at the top, right after the previous
    // text.
    int32_t start = temp_top();
    format_date("%dd.%mm.%yyyy", date);
    append_temp(" ");
    int32_t mask = append_temp("%hh:%ii:%ss");
    // The expected text shows the mask replaced in place: date, space and time follow one another
    // with nothing of the mask left.
    format_date(temp_text(mask), date, mask);  // the mask itself lies where the result goes
    EXPECT_STREQ(temp_text(start), "08.12.2026 14:05:09");
}

TEST(Dates, CurrentDateIsTheWallClockEvenDuringDaylightSaving) {
    // Zones fixed at +5 hours, and on daylight saving all year (UTC-4).
    struct Case {
        const char* zone;
        int32_t offset_hours;
    } cases[] = {{"XXX-5", 5}, {"EST5EDT,0/0,J365/25", -4}, {"UTC0", 0}};
    // POSIX TZ strings invert the sign, so XXX-5 is five hours ahead of UTC; the EST5EDT rule
    // starts daylight saving on day 0 at 0:00 and ends it on day 365 at 25:00, so it holds all
    // year.
    for (const Case& c : cases) {
        ZoneGuard guard(c.zone);
        for (int attempt = 0; attempt < 3; ++attempt) {
            time_t before = time(nullptr);
            DateValue date = current_date();
            time_t after = time(nullptr);
            // Reading time before and after lets the test check only a current_date taken within
            // one second; if all three attempts straddle a boundary, the case goes unchecked.
            if (before != after) continue;  // a second boundary fell in between
            struct tm utc {};
            gmtime_r(&before, &utc);
            // Worked case: at 22 UTC in XXX-5, (22 + 5 + 24) % 24 = 3; at 1 UTC with -4, (1 - 4 +
            // 24) % 24 = 21.
            EXPECT_EQ(date_hour(date), (utc.tm_hour + c.offset_hours + 24) % 24) << c.zone;
            EXPECT_EQ(date_minute(date), utc.tm_min) << c.zone;
            EXPECT_EQ(date_second(date), utc.tm_sec) << c.zone;
            break;
        }
    }
}
