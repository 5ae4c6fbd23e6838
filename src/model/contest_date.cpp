// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/log_clock.h"
#include "model/log_store.h"

// Keeps the contest year as years since 1900 and converts it to and from two digits.
void setContestDateToday() {
    LogDate today;
    getDate(today);
    gLog.contestDay = today.day;
    gLog.contestMonth = today.month;
    gLog.contestYear = static_cast<int16_t>(today.year - 1900);
}

int shownContestYear(int contestYear) { return ((contestYear % 100) + 100) % 100; }

// 24 gives 124, 85 stays 85.
int contestYearFromTwoDigits(int twoDigits) { return twoDigits < 80 ? twoDigits + 100 : twoDigits; }
