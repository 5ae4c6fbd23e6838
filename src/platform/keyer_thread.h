// SPDX-License-Identifier: GPL-3.0-or-later
// The keyer's clock: a thread that calls the keyer's tick at a fixed period,
// on absolute CLOCK_MONOTONIC times (the PC's timer interrupt). While the
// tick reports no work the thread sleeps until woken.
#pragma once
#include <cstdint>

// Returns true while there is work (an element, a pause or a queued character).
using KeyerTickFn = bool (*)();

bool startKeyerThread(KeyerTickFn tick, uint64_t periodNs);
// The period of the following ticks (any thread).
void setKeyerThreadPeriod(uint64_t periodNs);
// New work has been queued: the sleeping thread starts ticking again.
void wakeKeyerThread();
// Stops and joins the thread; nothing when none runs.
void stopKeyerThread();
// When a key edge happens, in CLOCK_MONOTONIC nanoseconds: on the keyer
// thread the time its tick was due (not the moment the thread woke, which
// lags by the scheduler's latency); elsewhere now.
int64_t keyEdgeTimeNs();
