// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/check_time.h"

#include "platform/time_zone.h"

namespace {
constexpr int MINUTES_PER_DAY = 24 * 60;
constexpr int HALF_DAY = 12 * 60;

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 in the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Minutes that the machine's zone is ahead of UTC at a local moment.
int zoneOffsetAtLocal(int64_t local) {
    CivilMinute c = civilOfMinutes(local);
    return utcOffsetMinutesAt(c.year, c.month, c.day, c.hour, c.minute);
}
}  // namespace

int64_t minutesOfCivil(int year, int month, int day, int minuteOfDay) {
    if (month < 1) month = 1;  // a damaged month stays inside its year
    if (month > 12) month = 12;
    return (daysFromCivil(year, month, 1) + day - 1) * MINUTES_PER_DAY + minuteOfDay;
}

CivilMinute civilOfMinutes(int64_t minutes) {
    int64_t z = floorDiv(minutes, MINUTES_PER_DAY);
    int inDay = static_cast<int>(minutes - z * MINUTES_PER_DAY);
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return CivilMinute{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d, inDay / 60, inDay % 60};
}

int64_t utcOfLocal(int64_t local, const ZoneRule& zone) {
    if (zone.fixed) return local - zone.hours * 60;
    return local - zoneOffsetAtLocal(local);
}

int64_t localOfUtc(int64_t utc, const ZoneRule& zone) {
    if (zone.fixed) return utc + zone.hours * 60;
    // The offset is a property of the local moment: guess with the offset at
    // the UTC moment taken as local, then correct once (clock changes).
    int64_t local = utc + zoneOffsetAtLocal(utc);
    int64_t again = utc + zoneOffsetAtLocal(local);
    return utcOfLocal(again, zone) == utc ? again : local;
}

LocalTimeWalk startLocalTimeWalk(int year, int month, int day) {
    return LocalTimeWalk{minutesOfCivil(year, month, day, 0), 0, -1};
}

int64_t nextLocalMinutes(LocalTimeWalk& walk, int logTime) {
    int time = ((logTime % MINUTES_PER_DAY) + MINUTES_PER_DAY) % MINUTES_PER_DAY;
    if (walk.previousTime >= 0 && time < walk.previousTime - HALF_DAY) ++walk.daysPassed;
    walk.previousTime = time;
    return walk.dayStart + static_cast<int64_t>(walk.daysPassed) * MINUTES_PER_DAY + time;
}
