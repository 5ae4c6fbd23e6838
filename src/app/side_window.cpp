// SPDX-License-Identifier: GPL-3.0-or-later
// The side window's mode: the district map, Check Partial or Check Call share
// the 52 x 8 window at the top left (frame at column 0, row 0, absolute).
#include "app/check_partial.h"
#include "app/entry_editor.h"
#include "app/screen_frame.h"
#include "app/summary_window.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {
constexpr int COLOUR_TITLE = 35;
constexpr int AUTO_NOTE_COLUMN = DISTRICT_MAP_X + 16;
constexpr int AUTO_NOTE_ROW = DISTRICT_MAP_Y + 9;  // on the bottom frame line
}  // namespace

void setSideWindowMode(int mode) {
    if (mode < SIDE_WINDOW_DISTRICT_MAP || mode > SIDE_WINDOW_CHECK_CALL) {
        errorBox("Internal error #010");
        return;
    }
    gSideWindow.mode = static_cast<int16_t>(mode);
    drawSideWindowFrame(mode);
    if (mode == SIDE_WINDOW_CHECK_PARTIAL && gEditor.autoCheckPartialActive)
        printPlainAt(AUTO_NOTE_COLUMN, AUTO_NOTE_ROW, " Auto Check Partial ", colour(COLOUR_TITLE));
    if (mode == SIDE_WINDOW_DISTRICT_MAP) refreshDistrictMap();
}
