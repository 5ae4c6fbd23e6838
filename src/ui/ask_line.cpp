// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line input dialog: a prompt and an input field in a form-coloured
// window, the input beside the prompt when both fit on one row, else below it.
#include <cstring>

#include "ui/colour_slots.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

const char* askLine(const char* initial, const char* title, const char* prompt, int width) {
    pushAttrs();
    setWindowColours(colour(slot::FORM_FIELD), colour(slot::FORM_FRAME), colour(slot::FORM_TITLE));
    if (!prompt) prompt = "";
    int promptLength = static_cast<int>(std::strlen(prompt));
    bool oneRow = promptLength + width <= 75;
    int column = promptLength + width <= 65 ? 8 : 0;
    if (oneRow) openWindow(column, 3, promptLength + width + 3, 3, title, WINDOW_STYLE_NEW);
    else openWindow(column, 3, width + 3, 4, title, WINDOW_STYLE_NEW);

    setTextAttr(colour(slot::FORM_PROMPT));
    printIn(1, 1, "%s", prompt);
    if (oneRow) {
        gScreen.lastX = static_cast<int16_t>(1 + promptLength + 1);
        gScreen.lastY = 1;
    } else {
        gScreen.lastX = 1;
        gScreen.lastY = 2;
    }
    setTextAttr(colour(slot::FORM_FIELD));
    setMarkAttr(colour(slot::FORM_EDITED));
    const char* line = readLine(initial, width);
    closeWindow();
    popAttrs();
    return line;
}
