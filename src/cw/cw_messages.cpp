// SPDX-License-Identifier: GPL-3.0-or-later
// Message expansion and sending, the pending call and the CW key handler.
#include "cw/cw_messages.h"

#include <cstdio>
#include <cstring>

#include "cw/keyboard_line.h"
#include "cw/keyer.h"
#include "model/contest_rules.h"
#include "model/entry_state.h"
#include "model/settings.h"
#include "platform/key_codes.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "rules/scoring.h"
#include "ui/screen.h"
#include "ui/status_line.h"

// Carries a message with %C across calls: sendMessage sends the text before the call and keeps the
// whole text in pendingTail, serviceCw then feeds the call letter by letter, and last comes
// pendingTail from callPosition on.
CwSendState gCwSend;

namespace {
// Both columns are inclusive, so a call read from the screen has at most ten characters.
constexpr int CALL_FIRST_COLUMN = 6;
constexpr int CALL_LAST_COLUMN = 15;
constexpr int BEEP_SPEED_LIMIT = 1200;
constexpr uint8_t CP437_AE = 0x8E, CP437_AA = 0x8F, CP437_OE = 0x99, CP437_UE = 0x9A;

uint8_t asciiUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// Collects message text in a caller's buffer. Characters beyond CW_TEXT_MAX are dropped, so 128
// bytes suffice with the NUL, which the caller must add. The string form of put upper-cases a-z;
// the single-character form stores the byte as given.
struct TextBuilder {
    char* out;
    int length = 0;
    void put(uint8_t c) {
        if (length < CW_TEXT_MAX) out[length++] = static_cast<char>(c);
    }
    void put(const char* text) {
        for (; *text; ++text) put(asciiUpper(static_cast<uint8_t>(*text)));
    }
    // Removes the character before a field that turns out empty, normally its separating blank:
    // "5NN %N" without a number becomes "5NN", not "5NN ".
    void takeBack() {
        if (length > 0) --length;
    }
};

bool keyerOutput() { return gSettings.cwOutput >= 0 && gSettings.cwOutput <= 7; }

// The call cells of the row with the cursor, without trailing blanks.
void callOnScreen(char* out) {
    // Outside the editor the cursor's row supplies the call.
    int row = gEditor.active ? gEditor.row : gVideo.cursorY;
    int n = 0;
    // A row off the screen leaves n at 0 and so gives an empty call.
    if (row >= 0 && row < SCREEN_ROWS)
        for (int c = CALL_FIRST_COLUMN; c <= CALL_LAST_COLUMN; ++c) out[n++] = static_cast<char>(gVideo.cells[row][c].ch);
    while (n > 0 && (out[n - 1] == ' ' || out[n - 1] == 0)) --n;
    out[n] = 0;
    for (int i = 0; i < n; ++i) out[i] = static_cast<char>(asciiUpper(static_cast<uint8_t>(out[i])));
}

}  // namespace

// Replaces the four code page 437 capitals named above by the first character of their setting;
// other bytes pass unchanged.
uint8_t nationalLetter(uint8_t c) {
    switch (c) {
        case CP437_AE: return static_cast<uint8_t>(gSettings.nationalCharAe[0]);
        case CP437_AA: return static_cast<uint8_t>(gSettings.nationalCharAa[0]);
        case CP437_OE: return static_cast<uint8_t>(gSettings.nationalCharOe[0]);
        case CP437_UE: return static_cast<uint8_t>(gSettings.nationalCharUe[0]);
        default: return c;
    }
}

namespace {
// The call text that serviceCw feeds: the call on the screen, or the line.
void callText(char* out) {
    if (gCwSend.callSendState == CALL_KEYBOARD) keyboardLineText(out);
    else callOnScreen(out);
}

void sendAll(const char* text) {
    for (; *text; ++text) sendCwChar(static_cast<uint8_t>(*text));
}

void endOfMessage() {
    sendCwChar(0x0D);
    if (keyerOutput()) sendCwChar('$');  // back from any burst to gCw.speed
}

// Sends one call character and makes it the one whose report releases the next. Both the %C call
// and the keyboard line pass through here, so callIndex counts the characters sent of whichever is
// active.
void sendCallChar(uint8_t c) {
    gCwSend.watchChar = c;
    // The last byte of sentCall is kept free for the NUL.
    if (gCwSend.callIndex < KEYBOARD_LINE_LENGTH) gCwSend.sentCall[gCwSend.callIndex] = static_cast<char>(c);
    if (gCwSend.callSendState == CALL_KEYBOARD) keyboardMarkerMoved(gCwSend.callIndex, gCwSend.callIndex + 1);
    ++gCwSend.callIndex;
    sendCwChar(c);
    sendCwChar(0x0D);
    sendCwChar(0x08);
}

// The character at callIndex of the call text; NUL past its end.
uint8_t dueCallChar() {
    char text[KEYBOARD_LINE_LENGTH + 2];
    callText(text);
    int length = static_cast<int>(std::strlen(text));
    return gCwSend.callIndex < length ? static_cast<uint8_t>(text[gCwSend.callIndex]) : 0;
}

void speedBeep() {
    if (gSettings.beeps) tone(BEEP_SPEED_LIMIT, 150);
}
}  // namespace

// The speeds are copied from gSettings, so the settings must be loaded before this runs.
void resetCwSend() {
    gCwSend = CwSendState{};
    gCwSend.secondCwSpeed = gSettings.cwSpeed2;
    gCwSend.keyboardSpeed = gSettings.keyboardCwSpeed;
}

// Besides filling out, this can change gCwSend: a %C puts no text but sets CALL_PENDING and
// callPosition, which sendMessage checks afterwards. "TU %C 5NN" gives "TU  5NN " with
// callPosition 3.
int expandMessage(const char* message, const QsoRecord& record, char* out) {
    TextBuilder text{out};
    const ContestRules& rules = currentRules();
    for (const char* p = message; *p && text.length < CW_TEXT_MAX; ++p) {
        uint8_t c = asciiUpper(static_cast<uint8_t>(*p));
        // A '%' that ends the template has no code letter and is sent as it stands.
        if (c != '%' || p[1] == 0) {
            text.put(c);
            continue;
        }
        uint8_t code = asciiUpper(static_cast<uint8_t>(*++p));
        char field[KEYBOARD_LINE_LENGTH + 2];
        switch (code) {
            case 'C':
                // Ascii and cwdaemon take a whole text: the call as it stands.
                if (gSettings.cwOutput != CW_OUTPUT_ASCII && gSettings.cwOutput != CW_OUTPUT_CWDAEMON) {
                    // The first %C marks the place. A further one, or one in a message queued
                    // behind a pending call, adds nothing and leaves callPosition alone.
                    if (gCwSend.callSendState == CALL_NOTHING_PENDING) {
                        gCwSend.callSendState = CALL_PENDING;
                        gCwSend.callPosition = text.length;
                    }
                    break;
                }
                [[fallthrough]];
            case 'D':
                callText(field);
                text.put(field);
                break;
            case 'N': {
                // A record without a number (-1) sends nothing, as a contest
                // without numbers does: a minus sign would be a speed burst.
                if (!(rules.messageContent & 1) || record.numberSent < 0) {
                    text.takeBack();
                    break;
                }
                // The width is a minimum: number 7 becomes "007" or "  7" at width 3, while 1234
                // keeps its four digits.
                int width = rules.numberType == 2 ? 2 : 3;
                std::snprintf(field, sizeof field, gSettings.leadingZeros ? "%0*d" : "%*d", width, record.numberSent);
                // Cut digits apply to the first three characters. With all three settings on, 109
                // becomes "ATN" and 1009 becomes "ATT9".
                for (int i = 0; i < 3 && field[i]; ++i) {
                    if (field[i] == '0' && gSettings.cutZeroAsT) field[i] = 'T';
                    else if (field[i] == '1' && gSettings.cutOneAsA) field[i] = 'A';
                    else if (field[i] == '9' && gSettings.cutNineAsN) field[i] = 'N';
                }
                text.put(field);
                break;
            }
            case 'S': {
                if (!(rules.messageContent & 2)) {
                    text.takeBack();
                    break;
                }
                // The extra byte ends the text even when the group fills its whole array.
                char group[sizeof record.groupSent + 1];
                std::memcpy(group, record.groupSent, sizeof record.groupSent);
                group[sizeof record.groupSent] = 0;
                if (keyerOutput()) {
                    // Keyer outputs get '_' between the letters, for at most five of them: "ABC"
                    // goes out as "A_B_C".
                    for (int i = 0; i < 5 && group[i]; ++i) {
                        if (i > 0) text.put('_');
                        text.put(asciiUpper(static_cast<uint8_t>(group[i])));
                    }
                } else {
                    text.put(group);
                }
                break;
            }
            case 'O': {
                char call[sizeof gUserInfo.ownCall + 1];
                std::memcpy(call, gUserInfo.ownCall, sizeof gUserInfo.ownCall);
                call[sizeof gUserInfo.ownCall] = 0;
                text.put(call);
                break;
            }
            default:
                // An unknown code stays in the text, upper-cased: "%x" is sent as "%X".
                text.put('%');
                text.put(code);
                break;
        }
    }
    // The closing blank separates this message from one queued behind it; a text already at 127
    // characters gets none.
    text.put(' ');
    for (int i = 0; i < text.length; ++i)
        out[i] = static_cast<char>(nationalLetter(static_cast<uint8_t>(out[i])));
    out[text.length] = 0;
    return text.length;
}

void sendMessage(const char* message, const QsoRecord& record) {
    char text[CW_TEXT_MAX + 1];
    // While a call or keyboard line is in progress the new text is queued behind pendingTail. One
    // that would exceed 127 characters in total is dropped whole, not cut.
    if (gCwSend.callSendState != CALL_NOTHING_PENDING) {
        int length = expandMessage(message, record, text);
        int pending = static_cast<int>(std::strlen(gCwSend.pendingTail));
        if (pending + length <= CW_TEXT_MAX) std::memcpy(gCwSend.pendingTail + pending, text, static_cast<size_t>(length) + 1);
        return;
    }
    // Reports left over from earlier sending could match the new watchChar and release a call
    // letter too soon.
    forgetSentChars();
    gCwSend.callSendState = CALL_NOTHING_PENDING;
    expandMessage(message, record, text);
    if (gCwSend.callSendState == CALL_PENDING) {
        // The whole text is kept, including the part sent at once below, because callPosition
        // counts from its start.
        std::memcpy(gCwSend.pendingTail, text, sizeof text);
        std::memset(gCwSend.sentCall, 0, sizeof gCwSend.sentCall);
        // With text before the call, the first call letter waits for a report matching the last
        // character of that text: for "TU %C" three characters go out and the blank is watched.
        // Without such text there is no report to wait for, so callStartNow lets serviceCw begin
        // by itself.
        if (gCwSend.callPosition > 0) {
            for (int i = 0; i < gCwSend.callPosition; ++i) sendCwChar(static_cast<uint8_t>(text[i]));
            gCwSend.watchChar = static_cast<uint8_t>(text[gCwSend.callPosition - 1]);
            gCwSend.callStartNow = false;
        } else {
            gCwSend.callStartNow = true;
        }
        gCwSend.callIndex = 0;
        return;
    }
    sendAll(text);
    endOfMessage();
}

// Does not wait: it handles the reports that have arrived and returns, so it must be called
// repeatedly until the call and the tail are out.
void serviceCw() {
    if (gCwSend.callSendState == CALL_NOTHING_PENDING) return;
    // callStartNow stays set while no character is due, so an empty call field holds the message
    // until the first letter is typed.
    if (gCwSend.callStartNow) {
        uint8_t c = dueCallChar();
        if (c != 0) {
            sendCallChar(c);
            gCwSend.callStartNow = false;
        }
    }
    // The state is tested again each round because the branch that sends the tail ends the pending
    // call.
    while (gCwSend.callSendState != CALL_NOTHING_PENDING && hasSentChar()) {
        // A report that does not match watchChar is consumed and ignored.
        if (nextSentChar() != gCwSend.watchChar) continue;
        uint8_t c = dueCallChar();
        if (c != 0) {
            sendCallChar(c);
        } else if (gCwSend.callSendState == CALL_KEYBOARD) {
            // The keyboard line has run dry but the mode goes on: the next character typed is sent
            // without waiting for a report.
            gCwSend.callStartNow = true;
        } else {
            // The NUL ends the record of the call as sent, which sendCwMessageKey later compares
            // with the screen.
            if (gCwSend.callIndex <= KEYBOARD_LINE_LENGTH) gCwSend.sentCall[gCwSend.callIndex] = 0;
            gCwSend.callSendState = CALL_NOTHING_PENDING;
            int position = gCwSend.callPosition;
            // A position outside the buffer is moved to its end, where the NUL set below leaves
            // nothing to send.
            if (position < 0 || position > CW_TEXT_MAX) position = CW_TEXT_MAX;
            gCwSend.pendingTail[CW_TEXT_MAX] = 0;
            if (position <= static_cast<int>(std::strlen(gCwSend.pendingTail))) sendAll(gCwSend.pendingTail + position);
            endOfMessage();
        }
    }
}

bool cwNeedsIdleTurns() { return gCwSend.callSendState != CALL_NOTHING_PENDING || keyerBusy(); }

namespace {
// Alt-F9 / Alt-F10: the speed within 1 ... 499, a beep at the limit.
void changeSpeed(int step) {
    // A step past a limit is refused, not shortened: at 498 a step of 5 beeps and leaves 498.
    int speed = gCw.speed + step;
    if (speed < MIN_CW_SPEED || speed > MAX_CW_SPEED) {
        speedBeep();
        return;
    }
    gCw.speed = speed;
    setCwSpeed(true);
    showStatus(STATUS_CW_SPEED);
}
}  // namespace

void changeCwSpeedBy(int step) { changeSpeed(step); }

void sendCwMessageKey(int message, const QsoRecord& record) {
    if (gCw.activeDevice == CW_DEVICE_NONE || message < 0 || message >= CW_MESSAGE_COUNT) return;
    // For a duplicate contact this fixed text replaces the configured INS message.
    if (message == CW_MSG_INS && gSettings.insertPlusAdvanced && currentIsDupe()) {
        sendMessage("%D QSO B4", record);
        return;
    }
    // If the call on the screen differs from what was last sent letter by letter, the corrected
    // call goes out ahead of the PLUS message.
    if (message == CW_MSG_PLUS && gSettings.insertPlusAdvanced) {
        char call[KEYBOARD_LINE_LENGTH + 2];
        callOnScreen(call);
        if (std::strcmp(call, gCwSend.sentCall) != 0) sendMessage("%D", record);
    }
    sendMessage(gSettings.cwMessages[message], record);
}

void handleCwKey(int key, const QsoRecord& record) {
    if (gCw.activeDevice == CW_DEVICE_NONE) return;
    if (key >= KEY_F1 && key <= KEY_F1 + 6) {
        sendMessage(gSettings.cwMessages[CW_MSG_F1 + key - KEY_F1], record);
        return;
    }
    // Key codes and message indexes run in step from Alt-F3: KEY_ALT_F1 + 4 (Alt-F5) selects
    // CW_MSG_ALT_F3 + 2.
    if (key >= KEY_ALT_F1 + 2 && key <= KEY_ALT_F1 + 6) {
        sendMessage(gSettings.cwMessages[CW_MSG_ALT_F3 + key - (KEY_ALT_F1 + 2)], record);
        return;
    }
    switch (key) {
        case KEY_INS: sendCwMessageKey(CW_MSG_INS, record); return;
        case '+': sendCwMessageKey(CW_MSG_PLUS, record); return;
        case KEY_ALT_F1 + 8: changeSpeed(-gSettings.speedStep); return;
        case KEY_ALT_F10: changeSpeed(gSettings.speedStep); return;
        case KEY_F12:
        case KEY_ALT_Z: {
            // The two speeds change places, so pressing the key again brings back the first.
            int speed = gCw.speed;
            gCw.speed = gCwSend.secondCwSpeed;
            gCwSend.secondCwSpeed = speed;
            setCwSpeed(true);
            showStatus(STATUS_CW_SPEED);
            return;
        }
        case KEY_ESC:
        case KEY_CTRL_C:
            // With nothing pending, serviceCw sends neither the remaining call letters nor the
            // tail. pendingTail keeps its old text until the next %C message overwrites it.
            gCwSend.callSendState = CALL_NOTHING_PENDING;
            setCwSpeed(false);
            return;
        case KEY_ALT_I:
            openCwOutput();
            // Reopening the output also returns to the configured speed, dropping changes made
            // with the speed keys.
            gCw.speed = gSettings.cwSpeed;
            setCwSpeed(false);
            showStatus(STATUS_CW_SPEED);
            return;
        case KEY_ALT_K: keyboardSending(); return;
        default: return;
    }
}

namespace {
// Without an edited record a shared blank one is used. Its number is -1 because 0 would count as a
// number and be sent, while a negative one makes %N send nothing.
QsoRecord& editedRecord() {
    static QsoRecord none = [] {
        QsoRecord r{};
        r.numberSent = -1;
        return r;
    }();
    return gEditor.record ? *gEditor.record : none;
}
}  // namespace

// Both hooks look the record up at each call, so they follow gEditor.record when it changes.
void sendCwMessageHook(int message) { sendCwMessageKey(message, editedRecord()); }
void cwKeyHook(int key) { handleCwKey(key, editedRecord()); }
