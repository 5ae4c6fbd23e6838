// SPDX-License-Identifier: GPL-3.0-or-later
// Log times turned into UTC dates and times, contact by contact in log order,
// as the Cabrillo and ADIF exports write them and the log checker reads them.
//
// A log keeps one contest date and times in minutes after midnight. A time
// smaller than the previous contact's by more than twelve hours is taken to
// be on the next day (the midnight rule). Log times are the machine's local
// time plus gmtOffsetHours, so UTC is a log time less gmtOffsetHours less the
// zone's offset at that local moment. Two ways of walking a log:
//   - a fixed number of hours subtracted from every contact;
//   - the zone (TZ) at each contact's own local time, so that a log across a
//     clock change stays in step: a local time that the autumn change repeats
//     is taken at its first occurrence unless that would make UTC run
//     backwards from the contact before, and then at its second; a local time
//     that the spring change skips takes the offset from before the change.
#pragma once
#include <cstdint>

struct CivilDate {
    int year, month, day;  // four-digit year
};

// The date so many days later (or earlier, for a negative count). A day past
// the month's end (31.2.) counts on into the next month.
CivilDate addDays(CivilDate date, int days);
// Days since 1970-01-01 (negative before it); a damaged month is kept in 1..12.
int64_t daysSinceEpoch(CivilDate date);

// The contest date of the log in memory, with the four-digit year.
CivilDate contestDateOfLog();

struct UtcStamp {
    CivilDate date;
    int hour, minute;
    int64_t epochMinute = 0;  // minutes since 1970-01-01 00:00 UTC, for comparing
};

// The date, hour and minute of a moment in minutes since 1970-01-01 00:00.
UtcStamp utcStampOfEpochMinute(int64_t epochMinute);

// Walks the contacts of a log in order, giving each its UTC date and time.
struct UtcWalk {
    CivilDate contestDate;
    bool zoneAtEachContact;     // the zone's offset at each contact's local time
    int hoursToSubtract;        // fixed: subtracted from every log time
    int gmtOffsetHours;         // by the zone: hours the log is ahead of the machine
    int daysPassed;             // midnights the log times have passed so far
    int previousTime;           // -1 before the first contact
    int64_t previousUtcMinute;  // UTC of the contact before (by the zone)
};

// The same hours subtracted from every contact (the organiser's or the
// operator's own number).
UtcWalk startUtcWalk(CivilDate contestDate, int hoursToSubtract);
// The machine's zone at each contact, the log being gmtOffsetHours ahead of
// the machine's local time.
UtcWalk startZoneUtcWalk(CivilDate contestDate, int gmtOffsetHours);
// The UTC date and time of the next contact's log time (minutes after
// midnight; a damaged time of 24 h or more is taken within its day).
UtcStamp nextUtcStamp(UtcWalk& walk, int logTime);

// Minutes that the zone is ahead of UTC at a local moment (minutes since
// 1970-01-01 of local time), resolved as the walk by the zone resolves it:
// a repeated local time at its first occurrence unless that is before
// notBeforeUtcMinute, a skipped one with the offset from before the change.
int zoneOffsetAtLocal(int64_t localEpochMinute, int64_t notBeforeUtcMinute);
inline constexpr int64_t NO_EARLIER_UTC = INT64_MIN;
