// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed positions of the main screen (80 x 25, absolute columns and rows
// counted from 0): where the log window, the boxes on the right, the date and
// clock line and the bottom status lines stand. The frame drawing, the log
// window and the status line all place themselves by these values.
#pragma once

inline constexpr int FIRST_LOG_ROW = 15;  // R: first screen row of the log window
inline constexpr int LOG_WINDOW_ROWS = 6;  // screen rows 15-20
inline constexpr int LOG_ROW_WIDTH = 55;   // columns 0-54
inline constexpr int LOG_HEADER_ROW = FIRST_LOG_ROW - 3;  // header rows 12-14
inline constexpr int DUPE_ROW = FIRST_LOG_ROW - 4;        // row 11
inline constexpr int CLOCK_ROW = FIRST_LOG_ROW - 5;       // row 10: date and clock
inline constexpr int DATE_COLUMN = 6;
inline constexpr int CLOCK_COLUMN = 19;  // hh:mm:ss in columns 19-26
inline constexpr int CLOCK_CELLS = 8;

// Status box: frame corner and interior size.
inline constexpr int STATUS_BOX_X = 56;
inline constexpr int STATUS_BOX_Y = 9;
inline constexpr int STATUS_BOX_WIDTH = 22;
inline constexpr int STATUS_BOX_HEIGHT = 3;

// The three bottom lines: file name, contest and date, user.
inline constexpr int FILE_LINE_ROW = 22;
inline constexpr int CONTEST_LINE_ROW = 23;
inline constexpr int USER_LINE_ROW = 24;
