// SPDX-License-Identifier: GPL-3.0-or-later
// The CW output at the start of a run.
#include "cw/cw_messages.h"
#include "cw/cwdaemon.h"
#include "cw/keyer.h"
#include "model/settings.h"

namespace {
constexpr uint64_t START_NAME_WAIT_MS = 1000;  // for every peer's name together
}

void startCwOutput(uint64_t startedMs) {
    resetCwSend();  // second and keyboard speeds from the settings
    limitCwdaemonOpenTo(startedMs + START_NAME_WAIT_MS);
    openCwOutput();
    limitCwdaemonOpenTo(0);  // Alt-I and the CW settings wait their own time
    gCw.speed = gSettings.cwSpeed;
    setCwSpeed(false);
}
