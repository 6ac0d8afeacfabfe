#include <time.h>

#include "runtime/base/dates.h"

// The one place the date library asks the system for the time: the local
// wall-clock fields now, with the zone and daylight saving applied.
DateValue current_date() {
    time_t now = time(nullptr);
    struct tm local {};
    if (!localtime_r(&now, &local)) return DATE_INVALID;
    return make_date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec > 59 ? 59 : local.tm_sec);
}
