// SPDX-License-Identifier: GPL-3.0-or-later
// Log times to UTC: the midnight rule over days, months and years, a fixed
// number of hours, and the zone at each contact over both clock changes of
// Finnish time, a repeated hour resolving forward and a skipped one taking
// the offset from before the change.
#include "model/log_time_utc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/zone_fixture.h"

namespace {

// Turns a stamp into zero-padded text, so that a whole walk compares as a list of strings and a
// failure prints readable times.
std::string stampText(const UtcStamp& s) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", s.date.year, s.date.month, s.date.day, s.hour,
                  s.minute);
    return text;
}

// Minutes since midnight, the unit in which the walk takes its times: hm(23, 59) is 1439.
int hm(int h, int m) { return h * 60 + m; }

// Only the first date is given; the walk infers later ones from the clock. A step back of more
// than 12 hours means a new day: 22:01 to 10:00 is 721 minutes and moves on, while 22:01 to 10:01
// is exactly 720 and stays. The hours are subtracted after that, so 00:10 on the 15th with 3 hours
// is 21:10 UTC on the 14th.
TEST(UtcWalk, DatesAndTimesOverMidnightAndTheYear) {
    const struct {
        const char* label;
        CivilDate date;
        int hours;
        std::vector<int> times;
        std::vector<std::string> expected;
    } cases[] = {
        {"summer evening into the next day, UTC date changes at local 03:00",
         {1992, 5, 14}, 3, {hm(23, 0), hm(23, 59), hm(0, 10), hm(2, 59), hm(3, 0)},
         {"1992-05-14 20:00", "1992-05-14 20:59", "1992-05-14 21:10", "1992-05-14 23:59", "1992-05-15 00:00"}},
        {"a log behind UTC moves forward", {1992, 3, 12}, -2, {hm(23, 30)}, {"1992-03-13 01:30"}},
        {"the turn of the year", {1992, 12, 31}, 0, {hm(23, 59), hm(0, 1)}, {"1992-12-31 23:59", "1993-01-01 00:01"}},
        {"subtracting passes the first of the year", {1993, 1, 1}, 2, {hm(1, 0)}, {"1992-12-31 23:00"}},
        {"leap day", {1992, 2, 28}, 0, {hm(22, 0), hm(1, 0)}, {"1992-02-28 22:00", "1992-02-29 01:00"}},
        {"no leap day in 2100", {2100, 2, 28}, 0, {hm(22, 0), hm(1, 0)}, {"2100-02-28 22:00", "2100-03-01 01:00"}},
        {"a contact entered late, less than 12 h back, stays on its day",
         {1992, 5, 14}, 0, {hm(10, 0), hm(9, 50), hm(22, 1), hm(10, 1)},
         {"1992-05-14 10:00", "1992-05-14 09:50", "1992-05-14 22:01", "1992-05-14 10:01"}},
        {"more than 12 h back is the next day", {1992, 5, 14}, 0, {hm(22, 1), hm(10, 0)},
         {"1992-05-14 22:01", "1992-05-15 10:00"}},
        {"two midnights", {1992, 5, 14}, 0, {hm(23, 0), hm(1, 0), hm(13, 30), hm(0, 30)},
         {"1992-05-14 23:00", "1992-05-15 01:00", "1992-05-15 13:30", "1992-05-16 00:30"}},
        {"a day past the month's end from a damaged date", {1992, 2, 31}, 0, {hm(12, 0)}, {"1992-03-02 12:00"}},
    };
    for (const auto& c : cases) {
        // A fresh walk for each case, because it carries the date and the previous time from one
        // call to the next; the times must be fed in log order.
        UtcWalk walk = startUtcWalk(c.date, c.hours);
        std::vector<std::string> got;
        for (int t : c.times) got.push_back(stampText(nextUtcStamp(walk, t)));
        EXPECT_EQ(got, c.expected) << c.label;
    }
}

// Like the loop above, but the offset is looked up for each contact. The caller must have set the
// time zone first and keep it set until this returns.
std::vector<std::string> zoneWalk(CivilDate date, int gmtOffsetHours, const std::vector<int>& times) {
    UtcWalk walk = startZoneUtcWalk(date, gmtOffsetHours);
    std::vector<std::string> got;
    for (int t : times) got.push_back(stampText(nextUtcStamp(walk, t)));
    return got;
}

TEST(UtcWalk, TheZoneAtEachContactAcrossTheClockChanges) {
    ZoneFixture zone(FINNISH_ZONE);
    const struct {
        const char* label;
        CivilDate date;
        // Hours the log's clock runs ahead of the machine's, taken off before the zone is
        // consulted: with 1, a logged 04:30 is the machine's 03:30, at three hours from UTC,
        // giving 00:30.
        int gmtOffsetHours;
        std::vector<int> times;
        std::vector<std::string> expected;
    } cases[] = {
        // Summer time ends at 04:00 on 25.10.2026: 03:00-03:59 comes twice.
        {"autumn: the repeated hour once at each offset, UTC never backwards",
         {2026, 10, 25}, 0, {hm(2, 30), hm(3, 30), hm(3, 50), hm(3, 10), hm(4, 0)},
         {"2026-10-24 23:30", "2026-10-25 00:30", "2026-10-25 00:50", "2026-10-25 01:10", "2026-10-25 02:00"}},
        {"autumn: once in the second hour, the rest of it stays there",
         {2026, 10, 25}, 0, {hm(3, 50), hm(3, 5), hm(3, 40), hm(3, 59), hm(4, 1)},
         {"2026-10-25 00:50", "2026-10-25 01:05", "2026-10-25 01:40", "2026-10-25 01:59", "2026-10-25 02:01"}},
        {"autumn: the repeated hour at its first occurrence when the log begins in it",
         {2026, 10, 25}, 0, {hm(3, 30)}, {"2026-10-25 00:30"}},
        {"autumn: two contacts in the same minute",
         {2026, 10, 25}, 0, {hm(3, 50), hm(3, 50)}, {"2026-10-25 00:50", "2026-10-25 00:50"}},
        {"autumn: from the evening before, over midnight and the change",
         {2026, 10, 24}, 0, {hm(22, 0), hm(23, 59), hm(0, 30), hm(3, 30), hm(3, 10), hm(5, 0)},
         {"2026-10-24 19:00", "2026-10-24 20:59", "2026-10-24 21:30", "2026-10-25 00:30", "2026-10-25 01:10",
          "2026-10-25 03:00"}},
        // Summer time begins at 03:00 on 29.3.2026: 03:00-03:59 does not exist.
        {"spring: before and after the change",
         {2026, 3, 29}, 0, {hm(1, 0), hm(2, 59), hm(4, 5), hm(4, 30)},
         {"2026-03-28 23:00", "2026-03-29 00:59", "2026-03-29 01:05", "2026-03-29 01:30"}},
        {"spring: a skipped time is read with the offset before the change",
         {2026, 3, 29}, 0, {hm(2, 50), hm(3, 30), hm(4, 40)},
         {"2026-03-29 00:50", "2026-03-29 01:30", "2026-03-29 01:40"}},
        {"log an hour ahead of the machine: 05:00 is the machine's 04:00, winter time",
         {2026, 10, 25}, 1, {hm(4, 30), hm(5, 0)}, {"2026-10-25 00:30", "2026-10-25 02:00"}},
        {"winter and summer days without a change", {2026, 1, 10}, 0, {hm(12, 0)}, {"2026-01-10 10:00"}},
        {"summer", {2026, 7, 4}, 0, {hm(0, 30)}, {"2026-07-03 21:30"}},
    };
    // In the repeated hour the earlier UTC time is used unless it would fall before the previous
    // contact. After 03:50 (00:50 UTC), 03:10 at three hours would be 00:10, so it takes two hours
    // and becomes 01:10. An equal time is not backwards, which keeps two contacts in one minute
    // together. In spring the skipped 03:30 takes the two hours of winter time and gives 01:30.
    for (const auto& c : cases) EXPECT_EQ(zoneWalk(c.date, c.gmtOffsetHours, c.times), c.expected) << c.label;
}

// The same autumn night with a fixed 3 hours: 03:10 after 03:50 does go back in UTC, to 00:10, and
// 04:00 gives 01:00 although the zone has changed to two hours by then.
TEST(UtcWalk, FixedHoursIgnoreTheZone) {
    ZoneFixture zone(FINNISH_ZONE);
    UtcWalk walk = startUtcWalk({2026, 10, 25}, 3);
    std::vector<std::string> got;
    for (int t : {hm(3, 50), hm(3, 10), hm(4, 0)}) got.push_back(stampText(nextUtcStamp(walk, t)));
    EXPECT_EQ(got, (std::vector<std::string>{"2026-10-25 00:50", "2026-10-25 00:10", "2026-10-25 01:00"}));
}

TEST(UtcWalk, OffsetOfALocalMomentAndEpochMinutes) {
    ZoneFixture zone(FINNISH_ZONE);
    // Local minutes counted from 1970 as though the local clock were UTC; the offset is what must
    // be subtracted to get real UTC.
    const int64_t day = daysSinceEpoch({2026, 10, 25}) * 24 * 60;
    const int64_t repeated = day + hm(3, 30);
    EXPECT_EQ(zoneOffsetAtLocal(repeated, NO_EARLIER_UTC), 180);
    // The second argument is the earliest UTC minute allowed, and the limit is inclusive: the
    // first occurrence lies exactly on it and is kept. One minute later, in the next check, only
    // the second occurrence remains.
    EXPECT_EQ(zoneOffsetAtLocal(repeated, repeated - 180), 180);
    EXPECT_EQ(zoneOffsetAtLocal(repeated, repeated - 179), 120) << "the first occurrence would be earlier";
    EXPECT_EQ(zoneOffsetAtLocal(day + hm(4, 0), NO_EARLIER_UTC), 120);
    // A time skipped in spring gets the 120 minutes in force before the change.
    EXPECT_EQ(zoneOffsetAtLocal(daysSinceEpoch({2026, 3, 29}) * 24 * 60 + hm(3, 30), NO_EARLIER_UTC), 120);
    EXPECT_EQ(daysSinceEpoch({1970, 1, 1}), 0);
    EXPECT_EQ(daysSinceEpoch({1969, 12, 31}), -1);
    UtcStamp s = utcStampOfEpochMinute(daysSinceEpoch({2026, 12, 31}) * 24 * 60 + hm(23, 59));
    EXPECT_EQ(stampText(s), "2026-12-31 23:59");
    // Minutes before 1970 must round down to the previous day; plain integer division would give
    // day 0 and a minute of -1.
    EXPECT_EQ(stampText(utcStampOfEpochMinute(-1)), "1969-12-31 23:59");
    // Set while the Finnish zone is still in scope: the same local moment now has offset 0, so the
    // zone is read at the time of each call.
    ZoneFixture utc("UTC0");
    EXPECT_EQ(zoneOffsetAtLocal(repeated, NO_EARLIER_UTC), 0);
}

}  // namespace
