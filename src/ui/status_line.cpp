// SPDX-License-Identifier: GPL-3.0-or-later
// Status box lines, date, clock and bottom lines of the main screen.
#include "ui/status_line.h"

#include <cstdio>

#include "model/contest_rules.h"
#include "model/cw_state.h"
#include "model/log_clock.h"
#include "model/log_file_state.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/video_memory.h"
#include "ui/screen.h"
#include "ui/screen_layout.h"

StatusLineState gStatusLine;

void resetStatusLine() { gStatusLine = StatusLineState{}; }

namespace {

inline constexpr int SLOT_STATUS_BOX = 17;
inline constexpr int SLOT_KEYBOARD_SENDING = 18;
inline constexpr int SLOT_DATE = 24;
inline constexpr int SLOT_CLOCK = 25;
inline constexpr int SLOT_BOTTOM_LINES = 32;

// Bottom lines carry names the operator typed: written as plain cells so a
// "~" in a name cannot turn into an attribute code.
void bottomLines() {
    uint8_t attr = colour(SLOT_BOTTOM_LINES);
    char line[128];
    const char* name = gLogFile.currentLogName[0] ? gLogFile.currentLogName : "<UUSI TIEDOSTO>";
    std::snprintf(line, sizeof line, "Tiedosto: %-46.46s", name);
    printPlainAt(0, FILE_LINE_ROW, line, attr);

    std::snprintf(line, sizeof line, "%-32.31s   %02d.%02d.%02d", currentRules().name, gLog.contestDay,
                  gLog.contestMonth, shownContestYear(gLog.contestYear));
    printPlainAt(0, CONTEST_LINE_ROW, line, attr);

    char user[64];
    std::snprintf(user, sizeof user, "%.31s (%.11s)", gUserInfo.operatorName, gUserInfo.ownCall);
    std::snprintf(line, sizeof line, "Käyttäjä: %-44s"_cp, user);
    printPlainAt(0, USER_LINE_ROW, line, attr);
}

// The entry-mode line as the main screen has it, under any window.
void entryModeLine() {
    char text[STATUS_MARKER_CELLS + 8];
    uint8_t attr = colour(SLOT_KEYBOARD_SENDING);
    if (gStatusLine.marker[0]) {
        std::snprintf(text, sizeof text, "%-19.19s", gStatusLine.marker);
    } else {
        std::snprintf(text, sizeof text, "    Moodi: %s      ", gLog.entryMode == ENTRY_AC ? "AC" : "IC");
        attr = colour(SLOT_STATUS_BOX);
    }
    for (int i = 0; text[i]; ++i)
        putCellBeneathWindows(STATUS_BOX_X + 2 + i, STATUS_BOX_Y + 2, static_cast<uint8_t>(text[i]), attr);
}

}  // namespace

void showStatusMarker(const char* text) {
    std::snprintf(gStatusLine.marker, sizeof gStatusLine.marker, "%s", text);
    entryModeLine();
}

void showStatus(int parts) {
    pushAttrs();
    if (parts == STATUS_KEYBOARD_SENDING) {
        setTextAttr(colour(SLOT_KEYBOARD_SENDING));
        printAt(STATUS_BOX_X + 2, STATUS_BOX_Y + 2, "%s", "Näppäimistöltä anto"_cp);
        popAttrs();
        return;
    }
    setTextAttr(colour(SLOT_STATUS_BOX));
    if (parts & STATUS_ENTRY_MODE) entryModeLine();
    if (parts & STATUS_INSERT)
        printAt(STATUS_BOX_X + 2, STATUS_BOX_Y + 1, "   Insert: %s     ", gScreen.insertMode ? "ON " : "OFF");
    if (parts & STATUS_CW_SPEED) {
        if (gCw.activeDevice != 0) printAt(STATUS_BOX_X + 2, STATUS_BOX_Y + 3, "CW-nopeus: %-3d", gCw.speed);
        else printAt(STATUS_BOX_X + 2, STATUS_BOX_Y + 3, "%14s", "");
    }
    if (parts == STATUS_ALL) {
        LogDate date;
        getDate(date);
        setTextAttr(colour(SLOT_DATE));
        // "%02d" shows the same as "%02.2d" (two digits at least).
        printAt(DATE_COLUMN, CLOCK_ROW, "%02d.%02d.%-4d", date.day, date.month, date.year);
        setTextAttr(colour(SLOT_CLOCK));
        printAt(CLOCK_COLUMN, CLOCK_ROW, "%8s", "");
        bottomLines();
    }
    popAttrs();
}

// The clock writes only the cells the main screen shows: a window over them
// (a view, an information window, a box) keeps its own text there. A cell
// left out gets the time back when the window closes, as it was when the
// window opened, so the next turn writes the clock again whatever the second.
void tickClock() {
    LogTime time;
    getTime(time);
    if (time.seconds == gStatusLine.lastShownSecond) return;
    char text[12];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hours % 100, time.minutes % 100, time.seconds % 100);
    VideoCell* cells = gVideo.cells[CLOCK_ROW] + CLOCK_COLUMN;
    markDrawn();
    bool allShown = true;
    for (int i = 0; i < CLOCK_CELLS; ++i) {
        if (cellUnderWindow(CLOCK_COLUMN + i, CLOCK_ROW)) {
            allShown = false;
            continue;
        }
        cells[i].ch = static_cast<uint8_t>(text[i]);
    }
    gStatusLine.lastShownSecond = allShown ? time.seconds : CLOCK_NOT_SHOWN;
}

void installClockIdleHook() { setIdleHooks(tickClock, nullptr); }
