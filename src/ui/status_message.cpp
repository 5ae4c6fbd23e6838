// SPDX-License-Identifier: GPL-3.0-or-later
// The message row under the log window.
#include "ui/status_message.h"

#include <cstring>

#include "platform/key_codes.h"
#include "platform/video_memory.h"
#include "ui/screen.h"

StatusMessageState gStatusMessage;

namespace {
constexpr int SLOT_BOTTOM_LINES = 32;  // the colours of the bottom lines under it

void drawMessageRow(const char* text) {
    uint8_t attr = colour(SLOT_BOTTOM_LINES);
    size_t length = std::strlen(text);
    // A window over the row keeps its own cells; the message shows whole
    // when it closes.
    for (int c = 0; c < STATUS_MESSAGE_CELLS; ++c) {
        uint8_t ch = static_cast<size_t>(c) < length ? static_cast<uint8_t>(text[c]) : ' ';
        putCellBeneathWindows(c, STATUS_MESSAGE_ROW, ch, attr);
    }
    markDrawn();
}
}  // namespace

void resetStatusMessage() { gStatusMessage = StatusMessageState{}; }

void showStatusMessage(const char* text) {
    gStatusMessage.message = text;
    gStatusMessage.noticeShown = false;
    drawMessageRow(text);
}

void showKeyNotice(const char* text) {
    gStatusMessage.noticeShown = true;
    drawMessageRow(text);
}

void clearNoticeOnKey(int key) {
    if (!gStatusMessage.noticeShown || key == KEY_NONE || key == KEY_RADIO_EVENT) return;
    gStatusMessage.noticeShown = false;
    drawMessageRow(gStatusMessage.message.c_str());
}
