// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/check_time.h"

#include "platform/time_zone.h"

namespace {
// Converts between civil dates, UTC and local time, all as minutes since 1970. A log's walk begins
// with startLogTimeWalk and then takes its times in file order through nextLogMoment, because the
// days passed are carried in the walk.
constexpr int MINUTES_PER_DAY = 24 * 60;
}

int64_t minutesOfCivil(int year, int month, int day, int minuteOfDay) {
    return daysSinceEpoch(CivilDate{year, month, day}) * MINUTES_PER_DAY + minuteOfDay;
}

UtcStamp stampOfMinutes(int64_t minutes) { return utcStampOfEpochMinute(minutes); }

int64_t localOfUtc(int64_t utc, const ZoneRule& zone) {
    return utc + (zone.fixed ? zone.hours * 60 : utcOffsetMinutesAtUtc(utc));
}

LogTimeWalk startLogTimeWalk(CivilDate contestDate, const ZoneRule& zone) {
    // The log file keeps no gmtOffsetHours: its times are the local time.
    UtcWalk utc = zone.fixed ? startUtcWalk(contestDate, zone.hours) : startZoneUtcWalk(contestDate, 0);
    return LogTimeWalk{utc, daysSinceEpoch(contestDate) * MINUTES_PER_DAY};
}

void nextLogMoment(LogTimeWalk& walk, int logTime, int64_t& local, int64_t& utc) {
    utc = nextUtcStamp(walk.utc, logTime).epochMinute;
    // The second modulo brings negative times into 0-1439: -10 becomes 1430.
    int time = ((logTime % MINUTES_PER_DAY) + MINUTES_PER_DAY) % MINUTES_PER_DAY;
    // Uses daysPassed after the UTC step, so both moments come from the same state of the walk.
    local = walk.contestDayStart + static_cast<int64_t>(walk.utc.daysPassed) * MINUTES_PER_DAY + time;
}
