// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/idle_wait.h"

#include "platform/program_clock.h"
#include "ui/screen.h"

int idleWaitMs(int msToNextSecond, bool turnsNeeded) {
    // At least 1 ms, so a poll never gets a zero wait. With turns needed, 400 becomes 15 but 8
    // stays 8.
    int wait = msToNextSecond < 1 ? 1 : (msToNextSecond > 1000 ? 1000 : msToNextSecond);
    if (turnsNeeded && wait > IDLE_TURN_MS) wait = IDLE_TURN_MS;
    return wait;
}

int idleWaitMsNow() { return idleWaitMs(msToNextClockSecond(), idleTurnsNeeded()); }
