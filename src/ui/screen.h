// SPDX-License-Identifier: GPL-3.0-or-later
// Screen, colours and windows: colour schemes of 89 slots, the print
// attributes and their stack, framed windows that save the screen under them,
// printing with "~" attribute codes and "[ ]" marks, keys and insert mode.
//
// Coordinates: absolute columns 0-79 and rows 0-24 unless a function says it
// works relative to the text region (the interior of the innermost window).
#pragma once
#include <cstdint>

#include "platform/key_codes.h"

inline constexpr int COLOUR_SLOTS = 89;
inline constexpr int MAX_WINDOWS = 4;
inline constexpr int ATTR_STACK_DEPTH = 8;
inline constexpr int WINDOW_STYLE_NEW = 0;
inline constexpr int WINDOW_STYLE_PANEL = 11;

struct ColourScheme {
    uint8_t slot[COLOUR_SLOTS];
};

extern const ColourScheme BUILTIN_SCHEMES[2];  // 0 monochrome, 1 colour

struct TextRegion {
    int left, top, right, bottom;  // 1-based absolute, inclusive
    int cursorX, cursorY;          // 1-based, relative to the region
    uint8_t attr;                  // attribute used for clearing
};

// The largest window with its frame: 80 x 25 inside (openWindow clamps).
inline constexpr int MAX_WINDOW_CELLS = (80 + 2) * (25 + 2);

struct SavedWindow {
    // (width + 2) x (height + 2) cells, character then attribute. Reserved
    // for the whole run, so opening a window cannot run out of memory.
    uint8_t cells[MAX_WINDOW_CELLS * 2];
    int x, y;
    int outerWidth, outerHeight;
    TextRegion savedRegion;
};

struct ScreenState {
    ColourScheme active;
    uint16_t normalAttr;
    uint16_t markAttr;
    int16_t lastX, lastY;
    uint16_t attrStack[ATTR_STACK_DEPTH][2];
    int attrDepth;
    int16_t insertMode;
    uint8_t windowBack, windowFrame, windowTitle;
    SavedWindow windows[MAX_WINDOWS];
    int windowDepth;
    TextRegion region;
    bool monochromeAdapter;
    bool failWindowAllocations;  // tests: windows fail to save their cells (FATAL ERROR 102)
    // FATAL ERROR 102 was shown and the main loop restarts: until it does,
    // key reads answer ESC and questions "no", so every open dialog returns.
    bool restartPending;
};

extern ScreenState gScreen;

// Start-up state (insert mode 1, scheme 0, whole-screen region); tests too.
void resetScreen();
void initScreen();
void selectScheme(int index);
// Attribute of a colour slot of the active scheme.
uint8_t colour(int slot);
// A slot that holds a bare colour, shifted into the background nibble.
uint8_t backColour(int slot);

// Cells outside the 80 x 25 screen are left alone (no wrap, no overflow).
void putCell(int x, int y, uint8_t ch, uint8_t attr);
void fillCells(int x1, int y1, int x2, int y2, uint8_t attr);

void setTextAttr(uint16_t attr);
void setMarkAttr(uint16_t attr);
void pushAttrs();
void popAttrs();
void setWindowColours(uint8_t back, uint8_t frame, uint8_t title);

// False when the window could not be opened (FATAL ERROR 102 was shown, or
// the way back to the main loop is under way): nothing was pushed, and the
// caller goes on drawing on the whole screen and closes as usual.
bool openWindow(int x, int y, int width, int height, const char* title, int style);
void closeWindow();
// Whether an open window (frame included) lies over the cell (x, y), so that
// what the main screen has there is not what the operator sees.
bool cellUnderWindow(int x, int y);
// Writes a cell of the main screen whatever lies over it: under windows it
// goes into the cells the lowest of them keeps, so it shows when they close
// and the windows keep their own text meanwhile.
void putCellBeneathWindows(int x, int y, uint8_t ch, uint8_t attr);

void printAt(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void printIn(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void printMarked(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Writes the text into cells as it stands (no "~" codes, no formatting).
void printPlainAt(int x, int y, const char* text, uint8_t attr);

// Cursor, relative to the text region (0-based), and the text region itself.
void gotoXY(int x, int y);
// Fills the text region with character 0 in the region's attribute; cursor home.
void clearRegion();

int readKey();
// Tests: called before every key that readKey, waitKey or waitKeyOrEvent
// reads, so a test can look at the screen of a modal dialog; null: none.
using KeyReadObserver = void (*)();
void setKeyReadObserver(KeyReadObserver observer);
int waitKey();
int waitKeyOrEvent();
void toggleInsertMode();
uint8_t upcase(uint8_t ch);

// Idle work that waitKey runs on every turn: set by the Parts that own it
// (clock, CW service), so the screen layer needs none of them.
// A null argument leaves that hook as it is, so each owner sets its own.
using IdleHook = void (*)();
void setIdleHooks(IdleHook clockTick, IdleHook cwService);
// One hook at a time; null clears it (tests).
void setClockIdleHook(IdleHook clockTick);
void setCwIdleHook(IdleHook cwService);
using EventCheck = bool (*)();
// True while some part needs the key wait to turn every few milliseconds
// (CW being sent, a serial CW device's echo); otherwise the wait sleeps
// until the clock's next second. Null: never.
void setIdleTurnCheck(EventCheck check);
bool idleTurnsNeeded();
// The once-a-second wake-up: work that must come about once a second while
// the program waits for a key (beside the clock: a radio's poll) goes here.
// The idle work of every key wait runs it when a second has passed since
// its last run. Null: none.
void setSecondHook(IdleHook everySecond);
// That check, for key waits of their own (the entry editor's).
void runSecondWork();
// The radio's band-change test for waitKeyOrEvent (set by the radio code):
// true while radioBandChanged is set, so the screen layer needs no radio code.
void setRadioEventCheck(EventCheck check);
// FATAL ERROR 102: called once the operator has read the message, as the
// way back to the main loop begins (restartPending is set); the main loop
// sets it while it runs and restarts when control has returned to it.
// Without one the program ends with code 102.
using RestartHook = void (*)();
void setOutOfMemoryRestart(RestartHook restart);
// Writes console text (the FATAL and INTERNAL ERROR lines) into the top rows of
// video memory, since standard output is the terminal the screen is drawn on;
// each "\a" rings the bell.
void showConsoleText(const char* text);
