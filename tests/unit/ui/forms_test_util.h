// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the form, status-line and clock tests: reading video memory
// back, a fixed program clock, and a scratch working directory.
#pragma once
#include "scratch_directory.h"
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/program_clock.h"
#include "platform/video_memory.h"

// n characters of screen row y from column x (absolute).
inline std::string screenText(int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(gVideo.cells[y][x + i].ch);
    return s;
}

// True when all n cells from (x, y) carry attr.
inline bool allCellsHaveAttr(int x, int y, int n, uint8_t attr) {
    for (int i = 0; i < n; ++i)
        if (gVideo.cells[y][x + i].attr != attr) return false;
    return true;
}

// The program clock stopped at "YYYY-MM-DD HH:MM:SS".
inline void freezeClockAt(const char* when) {
    setenv("KARVELO_CLOCK", when, 1);
    setenv("KARVELO_CLOCK_FROZEN", "1", 1);
    resetProgramClock();
}

inline void releaseClock() {
    unsetenv("KARVELO_CLOCK");
    unsetenv("KARVELO_CLOCK_FROZEN");
    resetProgramClock();
}

