// SPDX-License-Identifier: GPL-3.0-or-later
// The default hook table: features that exist are connected here, the rest
// stay null until their parts land and start-up connects them.
#include "app/editor_hooks.h"

#include "app/screen_frame.h"
#include "app/summary_window.h"
#include "radio/radio.h"

namespace {
// Alt-M (and the other side-window switches until Check Partial and Check
// Call connect their own): the frame for the mode, and the map for mode 0.
void switchSideWindow(int mode) {
    if (mode < 0 || mode > 2) return;
    gSideWindow.mode = static_cast<int16_t>(mode);
    drawSideWindowFrame(mode);
    if (mode == SIDE_WINDOW_DISTRICT_MAP) refreshDistrictMap();
}

EditorHooks defaultEditorHooks() {
    EditorHooks hooks{};
    hooks.setSideWindowMode = switchSideWindow;
    hooks.takeRadioBand = takeRadioBand;
    hooks.bandAfterQso = radioBandAfterQso;
    return hooks;
}
}  // namespace

EditorHooks gEditorHooks = defaultEditorHooks();

void resetEditorHooks() { gEditorHooks = defaultEditorHooks(); }
