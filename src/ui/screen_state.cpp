// SPDX-License-Identifier: GPL-3.0-or-later
// The screen record: active colour scheme, print attributes, window stack and
// text region. Start-up state and scheme selection live here.
#include <cstring>

#include "platform/video_memory.h"
#include "ui/colour_slots.h"
#include "ui/screen.h"
#include "ui/status_message.h"

ScreenState gScreen;

void resetScreen() {
    ScreenState& g = gScreen;
    std::memset(&g, 0, sizeof g);
    selectScheme(0);
    g.normalAttr = 0x07;
    g.markAttr = 0x70;
    g.insertMode = 1;  // the program's initial data; start-up toggles it off
    g.region = TextRegion{1, 1, SCREEN_COLUMNS, SCREEN_ROWS, 1, 1, 0x07};
    g.monochromeAdapter = gVideo.monochrome;
    resetStatusMessage();
}

// The platform decides "video mode 7" (NO_COLOR or a terminal without colours).
void initScreen() { gScreen.monochromeAdapter = gVideo.monochrome; }

// Any index but 1 (a damaged setting too) gives the monochrome scheme. The
// next window's colours follow the new scheme's defaults at once.
void selectScheme(int index) {
    gScreen.active = BUILTIN_SCHEMES[index == 1 ? 1 : 0];
    gScreen.windowBack = backColour(slot::WINDOW_BACK);
    gScreen.windowFrame = colour(slot::WINDOW_FRAME);
    gScreen.windowTitle = colour(slot::WINDOW_TITLE);
}

uint8_t colour(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= COLOUR_SLOTS) return 0x07;
    return gScreen.active.slot[slotIndex];
}

uint8_t backColour(int slotIndex) { return static_cast<uint8_t>((colour(slotIndex) & 0x0f) << 4); }
