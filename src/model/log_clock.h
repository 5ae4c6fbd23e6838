// SPDX-License-Identifier: GPL-3.0-or-later
// Log time and date: the DOS clock or the real-time clock, shifted by
// gmtOffsetHours to the log's time zone, the date following over midnight.
#pragma once
#include <cstdint>

struct LogTime {
    uint8_t minutes, hours, hundredths, seconds;
};

struct LogDate {
    int16_t year;  // four digits
    uint8_t day, month;
};

// Returns 1 when the offset moved the time over midnight (either way).
int getTime(LogTime& time);
void getDate(LogDate& date);
// Minutes after midnight of the log clock.
int logMinutesNow();
