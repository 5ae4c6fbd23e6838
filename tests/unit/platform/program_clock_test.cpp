// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/program_clock.h"

namespace {
// Pins the program clock to a known moment through environment variables, so that its readings can
// be compared exactly. Set-up writes the variables and then resets the clock; tear-down removes
// them and resets once more, so neither the fixed time nor an offset reaches the next test. Tests
// that change a variable themselves also reset the clock before reading it.
class ProgramClock : public testing::Test {
protected:
    void SetUp() override {
        setenv("KARVELO_CLOCK", "2026-03-14 23:58:30", 1);
        setenv("KARVELO_CLOCK_FROZEN", "1", 1);
        resetProgramClock();
    }
    void TearDown() override {
        unsetenv("KARVELO_CLOCK");
        unsetenv("KARVELO_CLOCK_FROZEN");
        resetProgramClock();
    }
};

void expectReading(const ClockReading& r, int year, int month, int day, int hour, int minute,
                   int second, int hundredths) {
    EXPECT_EQ(year, r.year);
    EXPECT_EQ(month, r.month);
    EXPECT_EQ(day, r.day);
    EXPECT_EQ(hour, r.hour);
    EXPECT_EQ(minute, r.minute);
    EXPECT_EQ(second, r.second);
    EXPECT_EQ(hundredths, r.hundredths);
}

TEST_F(ProgramClock, FrozenClockReadsTheFixedTime) {
    expectReading(readDosClock(), 2026, 3, 14, 23, 58, 30, 0);
    expectReading(readDosClock(), 2026, 3, 14, 23, 58, 30, 0);
}

TEST_F(ProgramClock, FixedClockStandsInForTheRtc) {
    expectReading(readRtcClock(), 2026, 3, 14, 23, 58, 30, 0);
}

TEST_F(ProgramClock, SettingTheTimeOfDayKeepsTheDate) {
    // The step from 23:58:30 is -23:57:27.50. The second call lands on 12:00 exactly, so a new
    // time replaces the earlier offset and is not added to it.
    setProgramTimeOfDay(0, 1, 2, 50);  // back past midnight: still the 14th
    expectReading(readDosClock(), 2026, 3, 14, 0, 1, 2, 50);
    setProgramTimeOfDay(12, 0, 0, 0);
    expectReading(readDosClock(), 2026, 3, 14, 12, 0, 0, 0);
}

TEST_F(ProgramClock, SettingTheTimeLeavesTheRtcAlone) {
    setProgramTimeOfDay(5, 0, 0, 0);
    expectReading(readRtcClock(), 2026, 3, 14, 23, 58, 30, 0);
}

TEST_F(ProgramClock, ResetClearsTheOffset) {
    setProgramTimeOfDay(5, 0, 0, 0);
    resetProgramClock();
    expectReading(readDosClock(), 2026, 3, 14, 23, 58, 30, 0);
}

TEST_F(ProgramClock, RunningClockStartsAtTheFixedTime) {
    unsetenv("KARVELO_CLOCK_FROZEN");
    resetProgramClock();
    ClockReading r = readDosClock();
    EXPECT_EQ(2026, r.year);
    EXPECT_EQ(14, r.day);
    EXPECT_EQ(23, r.hour);
    // Only a lower bound, 3510 seconds into the hour, because the clock runs on; the hour and day
    // above hold for the 90 seconds left before midnight.
    EXPECT_GE(r.minute * 60 + r.second, 58 * 60 + 30);
}

TEST_F(ProgramClock, MalformedFixedTimeMeansTheSystemClock) {
    setenv("KARVELO_CLOCK", "tomorrow", 1);
    unsetenv("KARVELO_CLOCK_FROZEN");
    resetProgramClock();
    EXPECT_GE(readDosClock().year, 2024);
}
}  // namespace
