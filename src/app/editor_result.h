// SPDX-License-Identifier: GPL-3.0-or-later
// The value the entry editor hands back to the main loop. The menus return
// the same codes and flags (F10 takes the menu's result as its own).
#pragma once

enum EditorResult {
    RESULT_NONE = 0,          // nothing: the loop goes on with the same record
    RESULT_NEXT = 1,          // ENTER, Down, Tab or Right past the last field
    RESULT_PREVIOUS = 2,
    RESULT_DISCARD_NEW = 3,   // Up on a new, untouched last record
    RESULT_DELETE = 4,
    RESULT_INSERT = 5,
    RESULT_PAGE_UP = 8,
    RESULT_PAGE_DOWN = 9,
    RESULT_FIRST = 10,
    RESULT_LAST = 11,
    RESULT_REENTER = 128,     // call the editor again on the same record
};

// Flags and low-nibble requests that can be combined with each other.
inline constexpr int REDRAW_ROWS = 0x20;    // redraw every row of the log window
inline constexpr int REDRAW_SCREEN = 0x40;  // whole screen, score and status line
inline constexpr int RESET_VIEW = 6;        // low nibble: first record, redraw everything
inline constexpr int NEW_LOG = 7;           // low nibble: empty the log, then as RESET_VIEW
