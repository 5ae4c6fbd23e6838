// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's time zone, for the exports that write UTC: how far the local
// time of a given local moment is from UTC (daylight saving time included),
// and the program clock's present moment in UTC.
#pragma once
#include <cstdint>

#include "platform/program_clock.h"

// Minutes that local time is ahead of UTC at that local date and time (+180
// for Finnish summer time). A moment that the zone skips or repeats takes the
// offset the C library picks for it.
int utcOffsetMinutesAt(int year, int month, int day, int hour, int minute);

// Minutes that local time is ahead of UTC at a moment given in UTC, as
// minutes since 1970-01-01 00:00 UTC (0 when the C library cannot say).
int utcOffsetMinutesAtUtc(int64_t utcEpochMinute);

// The program clock (readDosClock) turned into UTC.
ClockReading programClockUtc();
