/*
 * Converts between six wall-clock fields and one count of seconds since 1970-01-01, where every
 * day is 86400 seconds. make_date checks the fields, turns the date into a day number and adds the
 * time of day. The date_ accessors go the other way: they divide by 86400 to get the day, then map
 * that day back to year, month and day.
 */
#include "runtime/base/dates.h"

// Calendar arithmetic on the proleptic Gregorian calendar: the wall-clock
// fields map to seconds as a plain UTC calendar would, whatever the zone.

namespace {

constexpr int32_t SECONDS_PER_DAY = 86400;

bool leap_year(int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

bool valid_fields(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
    if (year < 1970 || year > 2038) return false;
    // This limit keeps the largest value, 2038-01-18 23:59:59, at 2147471999, which is below the
    // int32 maximum.
    if (year == 2038 && (month != 1 || day > 18)) return false;
    if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11)) return false;
    if (month == 2 && (day >= 30 || (day == 29 && !leap_year(year)))) return false;
    return second >= 0 && second <= 59 && minute >= 0 && minute <= 59 && hour >= 0 && hour <= 23 && day >= 1 &&
           day <= 31 && month >= 1 && month <= 12;
}

// Days from 1970-01-01 to the given date (Howard Hinnant's days_from_civil).
int32_t days_from_civil(int32_t year, int32_t month, int32_t day) {
    // Years are counted from March so the leap day falls last. For 1970-01-01 the year becomes
    // 1969, the era 4 and day_of_year 306, and the result is 0.
    year -= month <= 2;
    int32_t era = year / 400;
    int32_t year_of_era = year - era * 400;
    int32_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int32_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

struct Civil {
    int32_t year, month, day;
};

Civil civil_from_days(int32_t days) {
    days += 719468;
    int32_t era = days / 146097;
    int32_t day_of_era = days - era * 146097;
    int32_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    int32_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    int32_t mp = (5 * day_of_year + 2) / 153;
    int32_t month = mp < 10 ? mp + 3 : mp - 9;
    // This is the inverse of days_from_civil. For day 0 it gives era 4, day_of_era 135080 and mp
    // 10, which yields month 1, year 1970 and day 1.
    return Civil{year_of_era + era * 400 + (month <= 2), month, day_of_year - (153 * mp + 2) / 5 + 1};
}

}  // namespace

DateValue make_date(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
    if (!valid_fields(year, month, day, hour, minute, second)) return DATE_INVALID;
    return days_from_civil(year, month, day) * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
}

int32_t date_year(DateValue date) { return date < 0 ? 0 : civil_from_days(date / SECONDS_PER_DAY).year; }
int32_t date_month(DateValue date) { return date < 0 ? 0 : civil_from_days(date / SECONDS_PER_DAY).month; }
int32_t date_day(DateValue date) { return date < 0 ? 0 : civil_from_days(date / SECONDS_PER_DAY).day; }
// Hour, minute and second come from remainders alone; for example, 86401 gives hour 0, minute 0,
// second 1.
int32_t date_hour(DateValue date) { return date < 0 ? 0 : date % SECONDS_PER_DAY / 3600; }
int32_t date_minute(DateValue date) { return date < 0 ? 0 : date % 3600 / 60; }
int32_t date_second(DateValue date) { return date < 0 ? 0 : date % 60; }
