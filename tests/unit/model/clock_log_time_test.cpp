// SPDX-License-Identifier: GPL-3.0-or-later
// The log clock: the GMT offset applied to the hours, the date following over
// midnight.
#include <gtest/gtest.h>

#include "model/log_clock.h"
#include "model/settings.h"
#include "ui/forms_test_util.h"

namespace {

// Checks the log clock against a frozen system time, with the GMT offset from gSettings added to
// the hours. Each OffsetCase gives a clock, an offset and the log time and date that must come
// out, and one parameterized test runs them all. The time and the date come from separate calls,
// so both are checked for the same midnight crossing. The clock has to be frozen before those
// calls and released afterwards.
struct OffsetCase {
    const char* clock;
    int offset;
    int hours, minutes;
    int crossed;
    int day, month, year;
};

class ClockLogTime : public ::testing::TestWithParam<OffsetCase> {
protected:
    void SetUp() override { resetSettings(); }
    void TearDown() override { releaseClock(); }
};

TEST_P(ClockLogTime, OffsetMovesHoursAndDate) {
    const OffsetCase& c = GetParam();
    freezeClockAt(c.clock);
    gSettings.gmtOffsetHours = static_cast<int16_t>(c.offset);
    LogTime t;
    // The result is 1 for a crossing in either direction: 01:30 - 2 h and 22:15 + 3 h both give 1.
    EXPECT_EQ(getTime(t), c.crossed);
    EXPECT_EQ(t.hours, c.hours);
    EXPECT_EQ(t.minutes, c.minutes);
    LogDate d;
    getDate(d);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.year, c.year);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClockLogTime,
    ::testing::Values(
        OffsetCase{"2026-03-01 01:30:00", -2, 23, 30, 1, 28, 2, 2026},  // back over a month end
        OffsetCase{"2026-12-31 22:15:00", 3, 1, 15, 1, 1, 1, 2027},     // forward over a year end
        OffsetCase{"2024-02-28 23:10:00", 1, 0, 10, 1, 29, 2, 2024},    // leap day
        OffsetCase{"2026-01-01 00:20:00", -1, 23, 20, 1, 31, 12, 2025},
        OffsetCase{"2026-06-15 02:00:00", -2, 0, 0, 0, 15, 6, 2026},    // exactly midnight: same day
        OffsetCase{"2026-06-15 20:59:00", 3, 23, 59, 0, 15, 6, 2026},
        OffsetCase{"2026-06-15 00:00:00", 0, 0, 0, 0, 15, 6, 2026},     // offset 0 never crosses
        OffsetCase{"2026-06-15 23:59:00", 0, 23, 59, 0, 15, 6, 2026},
        OffsetCase{"2026-06-15 12:00:00", 12, 0, 0, 1, 16, 6, 2026},
        OffsetCase{"2026-06-15 11:00:00", -12, 23, 0, 1, 14, 6, 2026}));

TEST(ClockLogTimeRtc, RealTimeClockGivesFullYearAndNoHundredths) {
    resetSettings();
    freezeClockAt("2031-07-04 10:11:12");
    gSettings.clockFromRtc = 1;
    LogDate d;
    getDate(d);
    EXPECT_EQ(d.year, 2031);
    LogTime t;
    getTime(t);
    EXPECT_EQ(t.hundredths, 0);
    EXPECT_EQ(t.seconds, 12);
    // There is no fixture here, so the clock is released by hand.
    releaseClock();
}

TEST(ClockLogTimeMinutes, LogMinutesCountFromMidnightOfTheLogClock) {
    resetSettings();
    freezeClockAt("2026-06-15 22:15:00");
    gSettings.gmtOffsetHours = 3;
    // 22:15 + 3 h is 25:15, which is 01:15 of the next day: 60 + 15 = 75, not 1515.
    EXPECT_EQ(logMinutesNow(), 75);
    releaseClock();
}

}  // namespace
