// SPDX-License-Identifier: GPL-3.0-or-later
// Framed windows: a stack of at most four that save the cells under them (in
// buffers reserved for the whole run, so opening a window never allocates) and
// give them back when closed, and style 11, which redraws a fixed panel of
// the main screen without touching the stack. Coordinates are absolute.
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/terminal.h"
#include "platform/video_memory.h"
#include "ui/colour_slots.h"
#include "ui/screen.h"

namespace {

constexpr uint8_t TOP_LEFT = 201;      // ╔
constexpr uint8_t TOP_RIGHT = 187;     // ╗
constexpr uint8_t BOTTOM_LEFT = 200;   // ╚
constexpr uint8_t BOTTOM_RIGHT = 188;  // ╝
constexpr uint8_t HORIZONTAL = 205;    // ═
constexpr uint8_t VERTICAL = 186;      // ║

RestartHook outOfMemoryRestart = nullptr;

void resetRegionToScreen() {
    gScreen.region = TextRegion{1, 1, SCREEN_COLUMNS, SCREEN_ROWS, 1, 1, gScreen.region.attr};
}

bool onScreen(int x, int y) { return x >= 0 && x < SCREEN_COLUMNS && y >= 0 && y < SCREEN_ROWS; }

// Frame in double lines, the title on the top edge, then the next window's
// colours go back to the scheme defaults.
void drawFrameAndTitle(int x, int y, int width, int height, const char* title) {
    const ScreenState& g = gScreen;
    int right = x + width + 1;
    int bottom = y + height + 1;
    putCell(x, y, TOP_LEFT, g.windowFrame);
    putCell(right, y, TOP_RIGHT, g.windowFrame);
    putCell(x, bottom, BOTTOM_LEFT, g.windowFrame);
    putCell(right, bottom, BOTTOM_RIGHT, g.windowFrame);
    for (int i = x + 1; i < right; ++i) {
        putCell(i, y, HORIZONTAL, g.windowFrame);
        putCell(i, bottom, HORIZONTAL, g.windowFrame);
    }
    for (int j = y + 1; j < bottom; ++j) {
        putCell(x, j, VERTICAL, g.windowFrame);
        putCell(right, j, VERTICAL, g.windowFrame);
    }
    if (title) {
        int length = static_cast<int>(std::strlen(title));
        int n = (width - length - 2) / 2;
        if (n < 0) n = 0;
        // A title wider than the window runs on over the corner.
        int column = x + 1 + n;
        putCell(column++, y, ' ', g.windowTitle);
        for (int i = 0; i < length; ++i) putCell(column++, y, static_cast<uint8_t>(title[i]), g.windowTitle);
        putCell(column, y, ' ', g.windowTitle);
    }
    gScreen.windowBack = backColour(slot::WINDOW_BACK);
    gScreen.windowFrame = colour(slot::WINDOW_FRAME);
    gScreen.windowTitle = colour(slot::WINDOW_TITLE);
}

[[noreturn]] void tooManyWindows() {
    resetRegionToScreen();
    closeTerminal();
    consolePrint("\a\nFATAL ERROR 101: Too many windows! (should never occur)\n");
    std::exit(101);
}

// The cells under a window could not be saved (only the tests' simulated
// failure reaches this: every window's buffer is reserved). The windows are
// given back, the operator is told and presses a key, and the way back to the
// main loop begins: restartPending cancels every dialog still open, each
// returns to its caller, and the main loop starts again in its initial state.
// Without a main loop to go back to the program ends with code 102.
void outOfMemory() {
    if (gScreen.restartPending) return;  // already on the way back: the dialog does without
    while (gScreen.windowDepth > 0) closeWindow();
    resetRegionToScreen();
    showConsoleText("\a\a\a\n*** FATAL ERROR 102: Out of memory! ***\n");
    readKey();
    if (!outOfMemoryRestart) {
        closeTerminal();
        std::exit(102);
    }
    gScreen.restartPending = true;
    outOfMemoryRestart();
}

}  // namespace

void setOutOfMemoryRestart(RestartHook restart) { outOfMemoryRestart = restart; }

bool openWindow(int x, int y, int width, int height, const char* title, int style) {
    ScreenState& g = gScreen;
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (width > SCREEN_COLUMNS) width = SCREEN_COLUMNS;
    if (height > SCREEN_ROWS) height = SCREEN_ROWS;

    if (style == WINDOW_STYLE_PANEL) {
        fillCells(x + 1, y + 1, x + width, y + height, g.windowBack);
        drawFrameAndTitle(x, y, width, height, title);
        return true;
    }

    if (g.windowDepth >= MAX_WINDOWS) tooManyWindows();

    if (g.failWindowAllocations || g.restartPending) {
        outOfMemory();
        return false;
    }
    int outerWidth = width + 2;
    int outerHeight = height + 2;
    SavedWindow& w = g.windows[g.windowDepth];
    uint8_t* cells = w.cells;
    for (int j = 0; j < outerHeight; ++j)
        for (int i = 0; i < outerWidth; ++i) {
            uint8_t* cell = cells + (j * outerWidth + i) * 2;
            VideoCell v = onScreen(x + i, y + j) ? gVideo.cells[y + j][x + i] : VideoCell{0, 0};
            cell[0] = v.ch;
            cell[1] = v.attr;
        }

    w.x = x;
    w.y = y;
    w.outerWidth = outerWidth;
    w.outerHeight = outerHeight;
    w.savedRegion = g.region;  // with its cursor and clearing attribute

    // Interior columns x+1 .. x+width, rows y+1 .. y+height (0-based); the
    // region keeps them 1-based.
    g.region = TextRegion{x + 2, y + 2, x + width + 1, y + height + 1, 1, 1, g.windowBack};
    fillCells(x + 1, y + 1, x + width, y + height, g.windowBack);
    gotoXY(0, 0);
    ++g.windowDepth;
    drawFrameAndTitle(x, y, width, height, title);
    return true;
}

void closeWindow() {
    ScreenState& g = gScreen;
    if (g.windowDepth <= 0) return;
    --g.windowDepth;
    SavedWindow& w = g.windows[g.windowDepth];
    for (int j = 0; j < w.outerHeight; ++j)
        for (int i = 0; i < w.outerWidth; ++i) {
            const uint8_t* cell = w.cells + (j * w.outerWidth + i) * 2;
            putCell(w.x + i, w.y + j, cell[0], cell[1]);
        }
    g.region = w.savedRegion;
    gotoXY(g.region.cursorX - 1, g.region.cursorY - 1);
}

bool cellUnderWindow(int x, int y) {
    for (int i = 0; i < gScreen.windowDepth; ++i) {
        const SavedWindow& w = gScreen.windows[i];
        if (x >= w.x && x < w.x + w.outerWidth && y >= w.y && y < w.y + w.outerHeight) return true;
    }
    return false;
}

void putCellBeneathWindows(int x, int y, uint8_t ch, uint8_t attr) {
    // The lowest window over the cell saved the main screen's own cell.
    for (int i = 0; i < gScreen.windowDepth; ++i) {
        SavedWindow& w = gScreen.windows[i];
        int dx = x - w.x, dy = y - w.y;
        if (dx >= 0 && dx < w.outerWidth && dy >= 0 && dy < w.outerHeight) {
            uint8_t* cell = w.cells + (dy * w.outerWidth + dx) * 2;
            cell[0] = ch;
            cell[1] = attr;
            return;
        }
    }
    putCell(x, y, ch, attr);
}
