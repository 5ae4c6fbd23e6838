// SPDX-License-Identifier: GPL-3.0-or-later
// Times of the checked logs as minutes since 1970-01-01 00:00, in UTC (to
// match contacts of different logs) and in the contest's local time (for its
// periods). A KARVELO log gives local times of one contest date, turned into
// UTC by the exports' own walk (model/log_time_utc.h); Cabrillo gives UTC.
#pragma once
#include <cstdint>

#include "model/log_time_utc.h"

// How local time and UTC are related: by the machine's zone (TZ) at each
// moment, or by a fixed number of hours (-z: UTC = local - hours).
struct ZoneRule {
    bool fixed;
    int hours;
};

// Minutes since 1970-01-01 00:00 of a date and a minute of that day.
int64_t minutesOfCivil(int year, int month, int day, int minuteOfDay);
// "YYYY-MM-DD HH:MM" of such minutes.
UtcStamp stampOfMinutes(int64_t minutes);

// The local moment of a UTC one under the rule.
int64_t localOfUtc(int64_t utc, const ZoneRule& zone);

// Walks the contacts of a KARVELO log in order: each log time (minutes after
// midnight) gets its local moment (the contest date, on over midnight) and
// its UTC moment (by the rule, across a clock change).
struct LogTimeWalk {
    UtcWalk utc;
    int64_t contestDayStart;  // local minutes of the contest date's midnight
};
LogTimeWalk startLogTimeWalk(CivilDate contestDate, const ZoneRule& zone);
void nextLogMoment(LogTimeWalk& walk, int logTime, int64_t& local, int64_t& utc);
