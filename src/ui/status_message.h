// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line message on the main screen's free row under the log window,
// for news that must not take a key from the operator (a box would): a
// lost network peer, a CW speed the peer cannot take. It stays until the
// next message, an empty one clears it. A window over the row keeps its own
// text, and the message shows whole when the window closes.
//
// A notice (what a save or a print has just written) goes on the same row
// until the next key the operator presses; the message it covered then
// comes back.
#pragma once
#include <string>

inline constexpr int STATUS_MESSAGE_ROW = 21;
inline constexpr int STATUS_MESSAGE_CELLS = 55;

struct StatusMessageState {
    std::string message;  // the lasting message (code page 437), "" none
    bool noticeShown;     // a notice covers it until the next key
};
extern StatusMessageState gStatusMessage;

void resetStatusMessage();
void showStatusMessage(const char* text);
// Shows a notice until the next key (clearNoticeOnKey).
void showKeyNotice(const char* text);
// A key was read: a notice goes, the lasting message is shown again. The
// radio's band event is not a key.
void clearNoticeOnKey(int key);
