// SPDX-License-Identifier: GPL-3.0-or-later
// Times of the checked logs as minutes since 1970-01-01 00:00, in UTC (to
// match contacts of different logs) and in the contest's local time (for its
// periods). A KARVELO log gives local times of one contest date; Cabrillo
// gives UTC dates and times.
#pragma once
#include <cstdint>

// How local time and UTC are related: by the machine's zone (TZ) at each
// moment, or by a fixed number of hours (-z: UTC = local - hours).
struct ZoneRule {
    bool fixed;
    int hours;
};

struct CivilMinute {
    int year, month, day, hour, minute;
};

// Minutes since 1970-01-01 00:00 of a date and a minute of that day; a day
// past the month's end counts on into the next month.
int64_t minutesOfCivil(int year, int month, int day, int minuteOfDay);
CivilMinute civilOfMinutes(int64_t minutes);

// Local time to UTC and back under the rule.
int64_t utcOfLocal(int64_t local, const ZoneRule& zone);
int64_t localOfUtc(int64_t utc, const ZoneRule& zone);

// Walks the contacts of a KARVELO log in order: each log time (minutes after
// midnight) is given its local date, the contest date first; a time earlier
// than the previous contact's by more than twelve hours is on the next day.
struct LocalTimeWalk {
    int64_t dayStart;  // local minutes of the contest date's midnight
    int daysPassed;
    int previousTime;  // -1 before the first contact
};
LocalTimeWalk startLocalTimeWalk(int year, int month, int day);
int64_t nextLocalMinutes(LocalTimeWalk& walk, int logTime);
