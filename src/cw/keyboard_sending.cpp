// SPDX-License-Identifier: GPL-3.0-or-later
// Alt-K: CW sent from the keyboard while it is typed. The line lives in the
// screen cells of row 23 from column 2 (76 characters); the marker on the
// frame line below it stands under the next character to send.
#include <cstring>

#include "cw/cw_messages.h"
#include "cw/keyboard_line.h"
#include "cw/keyer.h"
#include "model/settings.h"
#include "platform/key_codes.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace {
// Runs a one-line editor whose text is read straight from the video cells. The key loop edits the
// cells and kb.cursor; gCwSend.callIndex holds the send position, and edits before it shift it
// together with the marker. keyboardLineText hands out the text and keyboardMarkerMoved redraws
// the marker, and both depend on kb.open. Opening swaps in the keyboard speed and window colours,
// and the way out puts the old ones back.
constexpr int LINE_ROW = 23;
constexpr int LINE_COLUMN = 2;
constexpr int MARKER_ROW = 24;
constexpr uint8_t MARKER = 0xCA;     // ╩
constexpr uint8_t FRAME_LINE = 0xCD; // ═
constexpr int SLOT_INSIDE = 59, SLOT_MARK = 60, SLOT_FRAME = 56, SLOT_TITLE = 57;
constexpr int BEEP_LOST = 800;

struct KeyboardLine {
    bool open = false;
    int cursor = 0;
};
KeyboardLine kb;

VideoCell& lineCell(int i) {
    markDrawn();
    return gVideo.cells[LINE_ROW][LINE_COLUMN + i];
}

void putMarker(int position, uint8_t ch) {
    // The position just past the last cell is allowed: a full line that is all sent has no next
    // character inside it.
    if (position < 0 || position > KEYBOARD_LINE_LENGTH) return;
    gVideo.cells[MARKER_ROW][LINE_COLUMN + position].ch = ch;
    markDrawn();
}

void writeAt(int i, uint8_t ch) { lineCell(i) = VideoCell{ch, colour(SLOT_INSIDE)}; }

void placeLineCursor() { gotoXY(LINE_COLUMN - 1 + kb.cursor, 0); }

// The send position moves by delta (an edit before it).
void shiftSendPosition(int delta) {
    // The old marker is wiped before callIndex changes, as the index tells where it stands.
    putMarker(gCwSend.callIndex, FRAME_LINE);
    gCwSend.callIndex += delta;
    if (gCwSend.callIndex < 0) gCwSend.callIndex = 0;
    putMarker(gCwSend.callIndex, MARKER);
}

// Only trailing blanks are cut: "CQ DX" followed by blanks counts 5, the inner space included.
int lineLength() {
    int n = KEYBOARD_LINE_LENGTH;
    while (n > 0 && (lineCell(n - 1).ch == ' ' || lineCell(n - 1).ch == 0)) --n;
    return n;
}

void deleteAt(int position) {
    for (int i = position; i < KEYBOARD_LINE_LENGTH - 1; ++i) lineCell(i) = lineCell(i + 1);
    writeAt(KEYBOARD_LINE_LENGTH - 1, ' ');
    // A character already sent that goes keeps the marker under the next one.
    if (position < gCwSend.callIndex) shiftSendPosition(-1);
}

void typeKey(uint8_t ch) {
    if (kb.cursor < KEYBOARD_LINE_LENGTH) {
        if (gScreen.insertMode) {
            // Copies from the right end so that no cell is overwritten before it is read; a
            // character in the last cell falls off.
            for (int i = KEYBOARD_LINE_LENGTH - 1; i > kb.cursor; --i) lineCell(i) = lineCell(i - 1);
            // With the cursor at the marker itself the position stays, so the inserted character
            // is the next to go.
            if (kb.cursor < gCwSend.callIndex) shiftSendPosition(+1);
        }
        writeAt(kb.cursor, ch);
        ++kb.cursor;
        return;
    }
    // Line full: everything one left, the new character in the last cell.
    for (int i = 0; i < KEYBOARD_LINE_LENGTH - 1; ++i) lineCell(i) = lineCell(i + 1);
    writeAt(KEYBOARD_LINE_LENGTH - 1, ch);
    if (gCwSend.callIndex > 0) {
        shiftSendPosition(-1);
        // sentCall moves left with the cells so that its positions still match the line.
        std::memmove(gCwSend.sentCall, gCwSend.sentCall + 1, KEYBOARD_LINE_LENGTH - 1);
    } else if (gSettings.beeps) {
        tone(BEEP_LOST, 100);  // the unsent first character is lost
    }
}

// One key; false when keyboard sending ends.
bool keyboardKey(int key, int& insertToggles) {
    switch (key) {
        case KEY_ESC:
        case KEY_ALT_K: return false;
        case KEY_BACKSPACE:
            if (kb.cursor > 0) {
                --kb.cursor;
                deleteAt(kb.cursor);
            }
            return true;
        case KEY_DEL:
            if (kb.cursor < KEYBOARD_LINE_LENGTH) deleteAt(kb.cursor);
            return true;
        case KEY_LEFT:
            if (kb.cursor > 0) --kb.cursor;
            return true;
        case KEY_RIGHT:
            if (kb.cursor < KEYBOARD_LINE_LENGTH - 1) ++kb.cursor;
            return true;
        case KEY_HOME: kb.cursor = 0; return true;
        case KEY_END: {
            int end = lineLength();
            // End does not stop before the send position: with "CQ" and one sent blank after it,
            // the text length is 2 but the cursor goes to 3.
            kb.cursor = end < gCwSend.callIndex ? gCwSend.callIndex : end;
            if (kb.cursor > KEYBOARD_LINE_LENGTH) kb.cursor = KEYBOARD_LINE_LENGTH;
            return true;
        }
        case KEY_INS:
            toggleInsertMode();
            ++insertToggles;
            return true;
        case KEY_ALT_F1 + 8: changeCwSpeedBy(-gSettings.speedStep); return true;
        case KEY_ALT_F10: changeCwSpeedBy(gSettings.speedStep); return true;
        default:
            if (key >= 32 && key <= 255) typeKey(static_cast<uint8_t>(key));
            return true;
    }
}
}  // namespace

// out must hold KEYBOARD_LINE_LENGTH + 1 bytes. A closed line gives an empty text, because the
// cells then belong to other screen content.
void keyboardLineText(char* out) {
    int n = kb.open ? lineLength() : 0;
    for (int i = 0; i < n; ++i) {
        uint8_t ch = lineCell(i).ch;
        out[i] = static_cast<char>(nationalLetter(upcase(ch == 0 ? ' ' : ch)));
    }
    out[n] = 0;
}

void keyboardMarkerMoved(int from, int to) {
    if (!kb.open) return;
    putMarker(from, FRAME_LINE);
    putMarker(to, MARKER);
}

void keyboardSending() {
    if (gCw.activeDevice == CW_DEVICE_NONE) return;
    forgetSentChars();
    int savedSpeed = gCw.speed;
    gCw.speed = gCwSend.keyboardSpeed;
    setCwSpeed(false);
    showStatus(STATUS_CW_SPEED);
    showStatus(STATUS_KEYBOARD_SENDING);
    gCwSend.callSendState = CALL_KEYBOARD;
    std::memset(gCwSend.sentCall, 0, sizeof gCwSend.sentCall);

    uint8_t back = gScreen.windowBack, frame = gScreen.windowFrame, title = gScreen.windowTitle;
    pushAttrs();
    setWindowColours(colour(SLOT_INSIDE), colour(SLOT_FRAME), colour(SLOT_TITLE));
    openWindow(0, 22, 78, 1, "", WINDOW_STYLE_NEW);
    setTextAttr(colour(SLOT_INSIDE));
    setMarkAttr(colour(SLOT_MARK));
    for (int i = 0; i < KEYBOARD_LINE_LENGTH; ++i) writeAt(i, ' ');
    kb = KeyboardLine{};
    kb.open = true;
    // Set only after the cells are blank and the line is open, so that sending does not start on
    // old screen content.
    gCwSend.callStartNow = true;
    gCwSend.callIndex = 0;
    putMarker(0, MARKER);

    int insertToggles = 0;
    for (;;) {
        placeLineCursor();
        if (!keyboardKey(waitKey(), insertToggles)) break;
    }
    // An odd number of toggles leaves insert mode reversed; one more restores it.
    if (insertToggles % 2) toggleInsertMode();

    // Cleared before the window goes, so that a later marker move does not draw on the restored
    // screen.
    kb.open = false;
    closeWindow();
    popAttrs();
    setWindowColours(back, frame, title);
    gCwSend.callStartNow = false;
    showStatus(STATUS_ENTRY_MODE);
    // Speed changes made while typing are kept for the next keyboard session, while messages get
    // their old speed back.
    gCwSend.keyboardSpeed = gCw.speed;
    gCw.speed = savedSpeed;
    setCwSpeed(false);
    showStatus(STATUS_CW_SPEED);
    gCwSend.callSendState = CALL_NOTHING_PENDING;
}
