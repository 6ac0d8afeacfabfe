// Dates: a date is one number, the seconds since 1970-01-01 00:00:00 of the
// local wall clock counted as if local time were UTC, so no zone or
// daylight-saving offset is left in it. Valid from 1970-01-01 00:00:00 to
// 2038-01-18 23:59:59; -1 marks an invalid date. Dates format through masks
// with percent tokens into the temporary string area.
#pragma once
#include <cstdint>

#include "runtime/base/strings.h"

using DateValue = int32_t;

constexpr DateValue DATE_INVALID = -1;

DateValue make_date(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);  // -1 if not a valid date in range
DateValue current_date();                 // the local wall-clock time now, to the second
int32_t date_year(DateValue date);        // 1970..2038; 0 for a negative value
int32_t date_month(DateValue date);       // 1..12; 0 for a negative value
int32_t date_day(DateValue date);         // 1..31; 0 for a negative value
int32_t date_hour(DateValue date);        // 0..23; 0 for a negative value
int32_t date_minute(DateValue date);      // 0..59; 0 for a negative value
int32_t date_second(DateValue date);      // 0..59; 0 for a negative value
// Replaces %yyyy, %yy, %mm, %dd, %hh, %ii (minutes), %ss (any case) in mask;
// writes at position and returns it; a null mask gives "".
int32_t format_date(const char* mask, DateValue date, int32_t position = TEMP_AT_TOP);
