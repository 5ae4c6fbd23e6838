// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal renderer: turns video memory into the bytes an xterm-compatible
// terminal (xterm, GNOME Terminal, Konsole, tmux, the Linux console) needs to
// show it. It remembers the last frame it sent and emits only the cells that
// changed, an SGR only when the attribute changes and a cursor move only when
// the next cell is not where the terminal's cursor already is. It renders
// into a byte buffer; terminal.cpp writes that buffer to the tty in one write.
// Coordinates are video memory's: column 0-79, row 0-24.
#pragma once
#include <string>

#include "platform/video_memory.h"

// What the terminal shows, as far as the renderer knows.
struct TerminalFrame {
    VideoCell cells[SCREEN_ROWS][SCREEN_COLUMNS];
    bool valid;          // false: nothing known, the next render redraws all
    bool monochrome;     // the mode the cells were drawn in
    bool linuxConsole;   // the Linux console sets the cursor shape its own way
    int cursorX;         // the terminal's cursor; SCREEN_COLUMNS = wrap pending
    int cursorY;         // -1 unknown
    int attr;            // attribute of the current SGR state, -1 unknown
    int cursorVisible;   // -1 unknown, 0 hidden, 1 shown
    int cursorBlock;     // -1 unknown, 0 underline, 1 block
    uint32_t repaints;   // the video's repaint requests this frame has followed
};

// Forgets everything the terminal shows (the next render redraws every cell).
// linuxConsole: TERM is "linux" (cursor shape by ESC [ ? n c, not DECSCUSR).
void resetTerminalFrame(TerminalFrame& frame, bool linuxConsole = false);

// Appends to out what brings the terminal from frame to video, and updates
// frame. A frame that is not valid (or drawn in the other colour mode) gets a
// full redraw, and so does a repaint request (requestRepaint): then the
// frame is forgotten whole, the screen cleared, every cell, the cursor shape
// and its visibility sent again. cellsDrawn false: nothing was drawn since
// the last render, so only the cursor is compared.
void renderVideo(const VideoState& video, TerminalFrame& frame, std::string& out, bool cellsDrawn = true);
// The first cell (row * SCREEN_COLUMNS + column) where video and frame
// differ, -1 when none.
int firstChangedCell(const VideoState& video, const TerminalFrame& frame);

// Cursor shape from the BIOS scan lines: a tall cursor (insert mode: 4-7 on
// colour, 9-12 on mono) is a block, a low one (6-7, 11-12) an underline.
// False shape values (start past end, start with the BIOS "hide" bit 0x20)
// mean no cursor.
bool cursorShapeIsBlock(int startLine, int endLine);
bool cursorShapeIsHidden(int startLine, int endLine);

// The screen shown while the window is smaller than 80 x 25: the whole window
// cleared and a message centred in it, no cursor.
void renderTooSmall(int columns, int rows, std::string& out);

// True when the screen must be monochrome ("video mode 7"): NO_COLOR set and
// not empty, or a terminal without colours (TERM unset, "dumb", the VT
// terminals, "-m" and "-mono" entries). Arguments are the environment values
// (may be null).
bool terminalLacksColour(const char* term, const char* noColor);

// Bytes that give the terminal back: attributes reset, cursor shown in its
// default shape.
std::string terminalResetSequence(bool linuxConsole);
