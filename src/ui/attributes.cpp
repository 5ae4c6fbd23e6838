// SPDX-License-Identifier: GPL-3.0-or-later
// The print attribute pair (normal and mark) with its 8-deep save stack, and
// the colours of the next window.
#include "ui/screen.h"

void setTextAttr(uint16_t attr) { gScreen.normalAttr = attr; }
void setMarkAttr(uint16_t attr) { gScreen.markAttr = attr; }

void pushAttrs() {
    ScreenState& g = gScreen;
    if (g.attrDepth >= ATTR_STACK_DEPTH) {
        showConsoleText("\a\a\aINTERNAL ERROR #061!\n");
        return;
    }
    g.attrStack[g.attrDepth][0] = g.normalAttr;
    g.attrStack[g.attrDepth][1] = g.markAttr;
    ++g.attrDepth;
}

void popAttrs() {
    ScreenState& g = gScreen;
    if (g.attrDepth <= 0) {
        g.attrDepth = 0;
        showConsoleText("\a\a\aINTERNAL ERROR #062!\n");
        return;
    }
    --g.attrDepth;
    g.normalAttr = g.attrStack[g.attrDepth][0];
    g.markAttr = g.attrStack[g.attrDepth][1];
}

void setWindowColours(uint8_t back, uint8_t frame, uint8_t title) {
    gScreen.windowBack = back;
    gScreen.windowFrame = frame;
    gScreen.windowTitle = title;
}
