// SPDX-License-Identifier: GPL-3.0-or-later
// Log times to UTC: civil-date arithmetic and the walk over a log.
#include "model/log_time_utc.h"

#include "model/log_store.h"
#include "platform/time_zone.h"

namespace {

constexpr int MINUTES_PER_DAY = 24 * 60;
constexpr int HALF_DAY = 12 * 60;

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return CivilDate{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The log time of the next contact in minutes since 1970-01-01 of the log's
// own clock, the midnight rule applied.
int64_t nextLogMinute(UtcWalk& walk, int logTime) {
    int time = logTime % MINUTES_PER_DAY;
    if (time < 0) time += MINUTES_PER_DAY;
    if (walk.previousTime >= 0 && time < walk.previousTime - HALF_DAY) ++walk.daysPassed;
    walk.previousTime = time;
    return (daysSinceEpoch(walk.contestDate) + walk.daysPassed) * MINUTES_PER_DAY + time;
}

}  // namespace

int64_t daysSinceEpoch(CivilDate date) {
    int month = date.month < 1 ? 1 : date.month > 12 ? 12 : date.month;
    return daysFromCivil(date.year, month, 1) + date.day - 1;
}

CivilDate addDays(CivilDate date, int days) { return civilFromDays(daysSinceEpoch(date) + days); }

CivilDate contestDateOfLog() { return CivilDate{1900 + gLog.contestYear, gLog.contestMonth, gLog.contestDay}; }

UtcStamp utcStampOfEpochMinute(int64_t epochMinute) {
    int64_t days = floorDiv(epochMinute, MINUTES_PER_DAY);
    int inDay = static_cast<int>(epochMinute - days * MINUTES_PER_DAY);
    return UtcStamp{civilFromDays(days), inDay / 60, inDay % 60, epochMinute};
}

UtcWalk startUtcWalk(CivilDate contestDate, int hoursToSubtract) {
    return UtcWalk{contestDate, false, hoursToSubtract, 0, 0, -1, NO_EARLIER_UTC};
}

UtcWalk startZoneUtcWalk(CivilDate contestDate, int gmtOffsetHours) {
    return UtcWalk{contestDate, true, 0, gmtOffsetHours, 0, -1, NO_EARLIER_UTC};
}

int zoneOffsetAtLocal(int64_t localEpochMinute, int64_t notBeforeUtcMinute) {
    // The offsets a day either side are the only ones this local time can
    // have (a zone changes its offset at most once within two days).
    const int before = utcOffsetMinutesAtUtc(localEpochMinute - MINUTES_PER_DAY);
    const int after = utcOffsetMinutesAtUtc(localEpochMinute + MINUTES_PER_DAY);
    auto fits = [localEpochMinute](int offset) {
        return utcOffsetMinutesAtUtc(localEpochMinute - offset) == offset;
    };
    const bool beforeFits = fits(before), afterFits = fits(after);
    if (beforeFits && afterFits && before != after) {
        // Repeated: the larger offset is the earlier moment.
        const int first = before > after ? before : after;
        const int second = before > after ? after : before;
        return localEpochMinute - first >= notBeforeUtcMinute ? first : second;
    }
    if (beforeFits) return before;
    if (afterFits) return after;
    return before;  // skipped by the change: the clock was not yet turned
}

UtcStamp nextUtcStamp(UtcWalk& walk, int logTime) {
    const int64_t logMinute = nextLogMinute(walk, logTime);
    if (!walk.zoneAtEachContact) return utcStampOfEpochMinute(logMinute - walk.hoursToSubtract * 60LL);
    const int64_t local = logMinute - walk.gmtOffsetHours * 60LL;
    const int64_t utc = local - zoneOffsetAtLocal(local, walk.previousUtcMinute);
    walk.previousUtcMinute = utc;
    return utcStampOfEpochMinute(utc);
}
