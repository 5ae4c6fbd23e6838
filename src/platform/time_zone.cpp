// SPDX-License-Identifier: GPL-3.0-or-later
// Time-zone lookups through the C library (TZ, /etc/localtime).
#include "platform/time_zone.h"

#include <ctime>

#include "platform/clock_tm.h"

namespace {
std::tm localTm(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    // struct tm counts years from 1900 and months from 0, so June 2024 is stored as 124 and 5.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // let the zone's rules decide
    return tm;
}
}  // namespace

int utcOffsetMinutesAt(int year, int month, int day, int hour, int minute) {
    std::tm tm = localTm(year, month, day, hour, minute, 0);
    // mktime also fills in tm_gmtoff, so the offset can only be read after this call; a failed
    // conversion counts as offset 0.
    if (std::mktime(&tm) == static_cast<time_t>(-1)) return 0;
    // tm_gmtoff is in seconds east of UTC, so zones west of it give negative minutes: -12600
    // becomes -210.
    return static_cast<int>(tm.tm_gmtoff / 60);
}

int utcOffsetMinutesAtUtc(int64_t utcEpochMinute) {
    time_t t = static_cast<time_t>(utcEpochMinute * 60);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return 0;
    return static_cast<int>(tm.tm_gmtoff / 60);
}

ClockReading programClockUtc() {
    ClockReading local = readDosClock();
    std::tm tm = localTm(local.year, local.month, local.day, local.hour, local.minute, local.second);
    // Reads the clock's fields as local time to get an absolute moment, which gmtime_r then splits
    // into UTC fields.
    time_t t = std::mktime(&tm);
    std::tm utc{};
    gmtime_r(&t, &utc);
    ClockReading r = local;
    setDateAndTime(r, utc);
    return r;
}
