// SPDX-License-Identifier: GPL-3.0-or-later
// The state the radio tests start from, whichever way the radio is reached.
#pragma once
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/video_memory.h"
#include "radio/radio.h"
#include "ui/screen.h"

// No radio, fresh rules, settings, screen and a log of 100 rows, and a
// contest of the 80 and 40 m bands selected.
inline void resetRadioTestState() {
    resetRadio();
    resetRules();
    resetSettings();
    resetVideo();
    resetScreen();
    resetLog(100);
    gRules.selectedContest = 2;  // bands 80 and 40
}
