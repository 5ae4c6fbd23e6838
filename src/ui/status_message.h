// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line message on the main screen's free row under the log window,
// for news that must not take a key from the operator (a box would): a
// lost network peer, a CW speed the peer cannot take. It stays until the
// next message, an empty one clears it. A window over the row keeps its own
// text, and the message shows whole when the window closes.
#pragma once

inline constexpr int STATUS_MESSAGE_ROW = 21;
inline constexpr int STATUS_MESSAGE_CELLS = 55;

void showStatusMessage(const char* text);
