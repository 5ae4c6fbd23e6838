// SPDX-License-Identifier: GPL-3.0-or-later
// The log clock: the DOS clock or the real-time clock (gSettings.clockFromRtc),
// shifted by gSettings.gmtOffsetHours whole hours; the date follows the shift
// over midnight.
#include "model/log_clock.h"

#include "model/settings.h"
#include "platform/program_clock.h"

namespace {

ClockReading readClock() {
    return gSettings.clockFromRtc ? readRtcClock() : readDosClock();
}

// An offset of a whole day or more would leave the hours outside 0-23.
int offsetHours() { return gSettings.gmtOffsetHours % 24; }

// Shifts the hours of one reading; 1 when that crossed midnight.
int shiftedTime(const ClockReading& r, LogTime& time) {
    int offset = offsetHours();
    int hours = r.hour;
    int crossed = 0;
    if (hours < -offset) {
        hours = offset + hours + 24;
        crossed = 1;
    } else if (hours + offset >= 24) {
        hours = hours + offset - 24;
        crossed = 1;
    } else {
        hours += offset;
    }
    time.hours = static_cast<uint8_t>(hours);
    time.minutes = static_cast<uint8_t>(r.minute);
    time.seconds = static_cast<uint8_t>(r.second);
    // The real-time clock has no hundredths.
    time.hundredths = gSettings.clockFromRtc ? 0 : static_cast<uint8_t>(r.hundredths);
    return crossed;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    return month == 2 && isLeapYear(year) ? 29 : DAYS[month - 1];
}

void stepDate(int& year, int& month, int& day, int direction) {
    if (direction > 0) {
        if (++day > daysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    } else {
        if (--day < 1) {
            if (--month < 1) {
                month = 12;
                --year;
            }
            day = daysInMonth(year, month);
        }
    }
}

}  // namespace

int getTime(LogTime& time) { return shiftedTime(readClock(), time); }

// Date and time come from one reading, so a second that passes midnight
// between two reads cannot put the date a day wrong.
void getDate(LogDate& date) {
    ClockReading r = readClock();
    int year = r.year, month = r.month, day = r.day;
    LogTime time;
    if (shiftedTime(r, time)) stepDate(year, month, day, offsetHours() > 0 ? 1 : -1);
    date = LogDate{static_cast<int16_t>(year), static_cast<uint8_t>(day), static_cast<uint8_t>(month)};
}

int logMinutesNow() {
    LogTime t;
    getTime(t);
    return t.hours * 60 + t.minutes;
}
