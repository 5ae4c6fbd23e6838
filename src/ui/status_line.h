// SPDX-License-Identifier: GPL-3.0-or-later
// The status box lines (insert mode, entry mode, CW speed), the date and the
// running clock on the clock row, and the three bottom lines (file, contest,
// user). Absolute screen coordinates (ui/screen_layout.h).
#pragma once
#include <cstdint>

// Bits of showStatus's parts.
inline constexpr int STATUS_INSERT = 1;
inline constexpr int STATUS_CW_SPEED = 2;
inline constexpr int STATUS_ENTRY_MODE = 4;
inline constexpr int STATUS_ALL = 7;            // the three lines, date, clock area, bottom lines
inline constexpr int STATUS_KEYBOARD_SENDING = 8;  // alone: the keyboard-sending marker

inline constexpr int STATUS_MARKER_CELLS = 19;

struct StatusLineState {
    uint8_t lastShownSecond;  // seconds last written by tickClock
    char marker[STATUS_MARKER_CELLS + 1];  // showStatusMarker's text, "" for none
};
// lastShownSecond while a window covers clock cells: no second matches it.
inline constexpr uint8_t CLOCK_NOT_SHOWN = 0xFF;

extern StatusLineState gStatusLine;

void resetStatusLine();

void showStatus(int parts);
// A marker in place of the entry-mode line, in the keyboard-sending colours
// (the voice message that plays); "" takes it away. Until then every
// redraw of the entry-mode line shows it, and a window over the line gets it
// beneath itself, so the line is right when the window closes.
void showStatusMarker(const char* text);
// Idle work of waitKey: rewrites the clock cells when the second changed.
void tickClock();
// Registers tickClock as waitKey's clock hook (start-up).
void installClockIdleHook();
