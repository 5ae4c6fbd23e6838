// SPDX-License-Identifier: GPL-3.0-or-later
// The CW output at the start of a run.
#include "cw/cw_messages.h"
#include "cw/keyer.h"
#include "model/settings.h"

void startCwOutput() {
    resetCwSend();  // second and keyboard speeds from the settings
    openCwOutput();
    gCw.speed = gSettings.cwSpeed;
    setCwSpeed(false);
}
