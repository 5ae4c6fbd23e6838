// SPDX-License-Identifier: GPL-3.0-or-later
// CW messages: the templates of the settings expanded for the contact being
// entered (%O own call, %C the call sent letter by letter from the screen,
// %D the call as it stands, %N the number, %S the group), handed to the
// keyer character by character; the CW keys of the editor (F1-F7,
// Alt-F3-Alt-F7, INS, PLUS, the speed keys, ESC) and keyboard sending.
#pragma once
#include <cstdint>

#include "model/qso_record.h"

inline constexpr int CW_TEXT_MAX = 127;
inline constexpr int KEYBOARD_LINE_LENGTH = 76;

// callSendState values.
inline constexpr int CALL_NOTHING_PENDING = 0;
inline constexpr int CALL_PENDING = 1;
inline constexpr int CALL_KEYBOARD = 2;

struct CwSendState {
    int callSendState;
    char pendingTail[CW_TEXT_MAX + 1];
    int callPosition;   // where the call belongs in pendingTail
    int callIndex;      // next call (or keyboard-line) character to send
    uint8_t watchChar;  // its echo makes the next call character due
    bool callStartNow;
    char sentCall[KEYBOARD_LINE_LENGTH + 1];
    int secondCwSpeed;  // F12 / Alt-Z
    int keyboardSpeed;  // Alt-K
};

extern CwSendState gCwSend;

// Start of a run: nothing pending, the second and keyboard speeds from the
// settings (tests too).
void resetCwSend();

// The text to send for the template (at most 127 characters; NUL-ended in
// out) and its length.
int expandMessage(const char* message, const QsoRecord& record, char* out);
void sendMessage(const char* message, const QsoRecord& record);
// One service step of the waiting loops: feeds the call letters (or the
// keyboard line) to the keyer as the previous ones are reported sent.
void serviceCw();
// True while CW is going out or a call's characters wait for their echo:
// then the key waits turn every few milliseconds for serviceCw.
bool cwNeedsIdleTurns();
// The CW key handler: every key the editor does not take itself.
void handleCwKey(int key, const QsoRecord& record);
// INS and PLUS messages (CwMessageIndex), with the advanced key behaviour.
void sendCwMessageKey(int message, const QsoRecord& record);
// Alt-K.
void keyboardSending();

// The editor's hooks: they act on the record being edited.
void sendCwMessageHook(int message);
void cwKeyHook(int key);
