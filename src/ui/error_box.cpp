// SPDX-License-Identifier: GPL-3.0-or-later
// The error box "VIRHE!": a formatted message, a double beep that sounds
// whatever the beeps setting says, and any key closes it.
#include <cstdarg>
#include <cstdio>

#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/sound.h"
#include "ui/colour_slots.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

int errorBox(const char* format, ...) {
    if (gScreen.restartPending) return KEY_ESC;  // on the way back to the main loop
    char message[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (consoleErrorContext()) {
        // A console program: the message goes to standard error on one line.
        for (char& c : message)
            if (c == '\n') c = ' ';
        reportConsoleError(message);
        return KEY_ESC;
    }
    pushAttrs();

    setWindowColours(colour(slot::ERROR_TEXT), colour(slot::ERROR_FRAME), colour(slot::ERROR_TITLE));
    openWindow(22, 10, 48, 3, "VIRHE!", WINDOW_STYLE_NEW);
    tone(1000, 200);
    sleepMs(25);
    tone(1000, 225);
    setTextAttr(colour(slot::ERROR_TEXT));
    printIn(1, 0, "%s", message);
    int key = readKey();
    closeWindow();
    popAttrs();
    return key;
}
