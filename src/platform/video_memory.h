// SPDX-License-Identifier: GPL-3.0-or-later
// Video memory: the 80 x 25 text screen as the program writes it. Every screen
// routine writes these cells directly; the terminal renderer only reads them.
#pragma once
#include <cstdint>

inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_ROWS = 25;

struct VideoCell {
    uint8_t ch;    // code page 437
    uint8_t attr;  // low nibble foreground, bits 4-6 background, bit 7 blink
};

struct VideoState {
    VideoCell cells[SCREEN_ROWS][SCREEN_COLUMNS];
    int cursorX;          // absolute column of the hardware cursor
    int cursorY;          // absolute row
    int cursorStartLine;  // cursor shape as the BIOS knew it (scan lines)
    int cursorEndLine;
    bool cursorHidden;
    bool monochrome;      // "video mode 7": NO_COLOR set or a terminal without colours
    uint32_t repaints;    // counts requestRepaint calls; the renderer follows them
    uint32_t drawn;       // moves on with every write to the cells (markDrawn)
};

extern VideoState gVideo;

// Every write to the cells calls this (the writers and the functions that
// hand out a cell to write), so the flush compares the cells with what the
// terminal shows only after something was drawn. KARVELO_CHECK_DRAWN=1 makes
// every flush compare and stop the program at a change without a mark.
inline void markDrawn() { ++gVideo.drawn; }

// Clears the cells to blank on black and puts the cursor home.
void resetVideo();
// Asks for the whole terminal to be painted again at the next flush, not only
// the cells that changed: whatever else wrote onto it (a wall message, a
// background job) is cleared away.
void requestRepaint();
