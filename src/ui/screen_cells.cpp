// SPDX-License-Identifier: GPL-3.0-or-later
// Cell writes on absolute coordinates, the cursor and the text region, and the
// console text that fatal and internal errors show on the screen.
#include <cstring>

#include "platform/console.h"
#include "platform/terminal.h"
#include "platform/video_memory.h"
#include "ui/screen.h"

void putCell(int x, int y, uint8_t ch, uint8_t attr) {
    if (x < 0 || x >= SCREEN_COLUMNS || y < 0 || y >= SCREEN_ROWS) return;
    gVideo.cells[y][x] = VideoCell{ch, attr};
    markDrawn();
}

void fillCells(int x1, int y1, int x2, int y2, uint8_t attr) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) putCell(x, y, 0, attr);
}

// Region-relative, counted from 0; the region keeps it 1-based.
void gotoXY(int x, int y) {
    TextRegion& r = gScreen.region;
    r.cursorX = x + 1;
    r.cursorY = y + 1;
    gVideo.cursorX = r.left - 1 + x;
    gVideo.cursorY = r.top - 1 + y;
}

void clearRegion() {
    const TextRegion& r = gScreen.region;
    fillCells(r.left - 1, r.top - 1, r.right - 1, r.bottom - 1, r.attr);
    gotoXY(0, 0);
}

void showConsoleText(const char* text) {
    int row = 0;
    int column = 0;
    bool rowStarted = false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == '\a') {
            if (terminalIsOpen()) consolePrint("\a");
        } else if (*p == '\n') {
            if (rowStarted) ++row;
            rowStarted = false;
            column = 0;
        } else {
            if (!rowStarted) {
                for (int x = 0; x < SCREEN_COLUMNS; ++x) putCell(x, row, ' ', 0x07);
                rowStarted = true;
            }
            putCell(column++, row, *p, 0x07);
        }
    }
}
