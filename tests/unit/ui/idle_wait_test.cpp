// SPDX-License-Identifier: GPL-3.0-or-later
// How long the idle key wait sleeps: to the clock's next second, or a short
// turn while a part needs one; and the time to the next second itself.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/program_clock.h"
#include "ui/idle_wait.h"
#include "ui/screen.h"

namespace {
TEST(IdleWait, SleepsToTheNextSecondUnlessTurnsAreNeeded) {
    struct Case {
        int toSecond;
        bool turns;
        int wait;
    } cases[] = {
        {1000, false, 1000}, {437, false, 437}, {1, false, 1},
        {1000, true, IDLE_TURN_MS}, {437, true, IDLE_TURN_MS},
        {5, true, 5},                     // the second comes first: its wait is shorter
        {0, false, 1}, {1500, false, 1000},  // out-of-range readings are held to 1 ... 1000
    };
    for (const Case& c : cases) EXPECT_EQ(c.wait, idleWaitMs(c.toSecond, c.turns)) << c.toSecond << c.turns;
}

TEST(IdleWait, TimeToTheNextSecondLandsJustPastIt) {
    struct Case {
        double seconds;
        int ms;
    } cases[] = {
        {100.0, 1000}, {100.25, 750}, {100.9991, 1}, {100.5004, 500}, {-0.25, 250},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ms, msToNextSecondAt(c.seconds)) << c.seconds;
}

TEST(IdleWait, FrozenClockWaitsAWholeSecond) {
    setenv("KARVELO_CLOCK", "2026-03-14 23:58:30", 1);
    setenv("KARVELO_CLOCK_FROZEN", "1", 1);
    resetProgramClock();
    EXPECT_EQ(1000, msToNextClockSecond());
    unsetenv("KARVELO_CLOCK");
    unsetenv("KARVELO_CLOCK_FROZEN");
    resetProgramClock();
    int ms = msToNextClockSecond();
    EXPECT_GE(ms, 1);
    EXPECT_LE(ms, 1000);
}

bool turnsWanted = false;
bool askTurns() { return turnsWanted; }

TEST(IdleWait, TurnsFollowTheRegisteredCheck) {
    setIdleTurnCheck(nullptr);
    EXPECT_FALSE(idleTurnsNeeded());
    setIdleTurnCheck(askTurns);
    turnsWanted = true;
    EXPECT_TRUE(idleTurnsNeeded());
    EXPECT_LE(idleWaitMsNow(), IDLE_TURN_MS);
    turnsWanted = false;
    EXPECT_FALSE(idleTurnsNeeded());
    setIdleTurnCheck(nullptr);
}
}  // namespace
