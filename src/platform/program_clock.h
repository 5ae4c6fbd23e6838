// SPDX-License-Identifier: GPL-3.0-or-later
// The program clock: the system clock in local time plus the program's own
// offset (setClock never touches the system clock). KARVELO_CLOCK fixes the
// start ("YYYY-MM-DD HH:MM:SS"), KARVELO_CLOCK_FROZEN=1 stops it there.
#pragma once
#include <cstdint>

struct ClockReading {
    int year;  // four digits
    int month, day;
    int hour, minute, second, hundredths;
};

// "DOS time and date".
ClockReading readDosClock();
// "BIOS real-time clock": /dev/rtc0 when readable, else the DOS clock.
ClockReading readRtcClock();
// Moves the program clock so that it now reads the given time of day (the
// date is unchanged).
void setProgramTimeOfDay(int hour, int minute, int second, int hundredths);
// Re-reads KARVELO_CLOCK and KARVELO_CLOCK_FROZEN and clears the offset (tests).
void resetProgramClock();
// Milliseconds until the program clock's next whole second (1 ... 1000; a
// frozen clock answers 1000), and the same for a clock reading of seconds.
int msToNextClockSecond();
int msToNextSecondAt(double seconds);
// Milliseconds of CLOCK_MONOTONIC.
uint64_t monotonicMs();
// Nanoseconds of CLOCK_MONOTONIC.
int64_t monotonicNs();
