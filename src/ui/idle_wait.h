// SPDX-License-Identifier: GPL-3.0-or-later
// How long a key wait may sleep before its idle work runs again. The work
// that waits for time is the clock (and what goes with its seconds: the
// minute's AutoSave, the radio's poll), so the wait sleeps until the clock's
// next second; only while some part needs a short beat (CW being sent, a
// serial CW device to watch) it turns every IDLE_TURN_MS.
#pragma once

inline constexpr int IDLE_TURN_MS = 15;

// msToNextSecond: time until the program clock's next second (1 ... 1000).
int idleWaitMs(int msToNextSecond, bool turnsNeeded);
// The wait for now: the program clock and the parts' turn check.
int idleWaitMsNow();
