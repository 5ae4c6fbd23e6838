// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock_tm.h"

// Converts the C library's offsets, years since 1900 and months from 0: 126 becomes 2026.
void setDateAndTime(ClockReading& reading, const std::tm& tm) {
    reading.year = tm.tm_year + 1900;
    reading.month = tm.tm_mon + 1;
    reading.day = tm.tm_mday;
    reading.hour = tm.tm_hour;
    reading.minute = tm.tm_min;
    reading.second = tm.tm_sec;
}
