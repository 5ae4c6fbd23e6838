// SPDX-License-Identifier: GPL-3.0-or-later
// Between the message layer and keyboard sending (the cw files only).
#pragma once
#include <cstdint>

// The typed line as the keyer gets it: without trailing blanks, upper case
// (ä, ö, å, ü too), national letters replaced.
void keyboardLineText(char* out);
// The send marker moves from one line position to the next.
void keyboardMarkerMoved(int from, int to);
// Ä, Å, Ö and Ü as the settings' national characters; others unchanged.
uint8_t nationalLetter(uint8_t c);
// Alt-F9 / Alt-F10: gCw.speed by step within 1 ... 499, else a beep.
void changeCwSpeedBy(int step);
