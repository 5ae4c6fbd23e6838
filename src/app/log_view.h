// SPDX-License-Identifier: GPL-3.0-or-later
// The sorted log views: the whole log in a full-screen window, one contact a
// line in the layout of the printed log, in log order or sorted by call,
// received number, received group, time or multiplier. Read-only.
//
// Line columns (0-based): 0 rule, 1-4 HHMM, 6-15 call, 18-20/22-24/26-30
// report, number and group sent, 33-35/37-39/41-45 the same received, 47 mark,
// 50-52 band, 55 on the multiplier text, then the points.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "model/qso_record.h"

inline constexpr int VIEW_MAX_LINES = 360;
inline constexpr int VIEW_LINE_BYTES = 80;
inline constexpr int VIEW_BUFFER_BYTES = VIEW_MAX_LINES * VIEW_LINE_BYTES;  // 28800
inline constexpr int VIEW_ROWS = 23;   // lines shown at a time
inline constexpr int VIEW_WIDTH = 78;  // window interior, screen columns 1-78

enum ViewMode {
    VIEW_LOG_ORDER = 0,
    VIEW_BY_CALL = 1,
    VIEW_BY_NUMBER = 2,
    VIEW_BY_GROUP = 3,
    VIEW_BY_TIME = 4,
    VIEW_BY_MULTIPLIER = 5,
    VIEW_MODES = 6,
};

// One line: NUL-terminated text, at most 79 characters.
using ViewLine = std::array<char, VIEW_LINE_BYTES>;

// The window title of a mode (code page 437).
const char* viewTitle(int mode);
// Column of the sort key of a mode; -1 for log order. The call key skips the
// default prefix.
int viewKeyColumn(int mode);

// The line of one contact.
void formatViewLine(const QsoRecord& record, ViewLine& out);
// Sort order of two lines by the key at column keyColumn: a line whose six
// key characters are blank goes last; equal keys go by the whole line (time).
bool viewLineBefore(const ViewLine& a, const ViewLine& b, int keyColumn);
// The lines of the contacts (the waiting row left out), sorted for the mode.
// lines must hold at least contactCount() entries; returns how many were made.
int buildViewLines(int mode, std::vector<ViewLine>& lines);

// Whether the line buffer fits in the free memory beyond the window reserve
// that the log was sized to leave.
bool viewBufferFits();

// The view of a mode 0..5: refused with a message for more than 360 contacts
// or when the buffer cannot be had; otherwise browsed until a key that is not
// a scrolling key.
void showLogView(int mode);

// The view menu's items (each answers MENU_STAY: back to the view menu).
int viewLogOrder();
int viewByCall();
int viewByNumber();
int viewByGroup();
int viewByTime();
int viewByMultiplier();
