// SPDX-License-Identifier: GPL-3.0-or-later
// The yes/no question: K answers yes, E no; the default letter stands in
// brackets in the question and shows in the mark colour.
#include <cstdarg>
#include <cstdio>

#include "platform/key_codes.h"
#include "platform/sound.h"
#include "ui/colour_slots.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

int askYesNo(int flags, const char* title, const char* format, ...) {
    // On the way back to the main loop every question is cancelled, or
    // answered no where it cannot be cancelled (ESC would be a yes to a
    // question whose default is yes).
    if (gScreen.restartPending) return (flags & QUESTION_ESC_CANCELS) ? PICK_CANCELLED : 0;
    pushAttrs();
    char question[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(question, sizeof question, format, args);
    va_end(args);

    setWindowColours(colour(slot::QUESTION_TEXT), colour(slot::QUESTION_FRAME), colour(slot::QUESTION_TITLE));
    openWindow(17, 10, 46, 3, title, WINDOW_STYLE_NEW);
    setTextAttr(colour(slot::QUESTION_TEXT));
    setMarkAttr(colour(slot::QUESTION_MARK));
    printMarked(1, 0, "%s  ", question);
    int cursorX = gScreen.lastX - 1;  // on the second blank
    int cursorY = gScreen.lastY;
    gotoXY(cursorX, cursorY);

    int key;
    do key = readKey();
    while (key >= EXTENDED);

    int answer;
    if ((flags & QUESTION_ESC_CANCELS) && key == KEY_ESC) {
        answer = PICK_CANCELLED;
    } else {
        const TextRegion& r = gScreen.region;
        putCell(r.left - 1 + cursorX, r.top - 1 + cursorY, static_cast<uint8_t>(key), colour(slot::QUESTION_TEXT));
        sleepMs(200);
        uint8_t letter = upcase(static_cast<uint8_t>(key));
        answer = (flags & QUESTION_DEFAULT_YES) ? (letter != 'E') : (letter == 'K');
    }
    closeWindow();
    popAttrs();
    return answer;
}
