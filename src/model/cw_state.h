// SPDX-License-Identifier: GPL-3.0-or-later
// CW output state read outside the CW code: which keying device is open
// (0 = none) and the sending speed shown in the status box.
#pragma once

struct CwState {
    int activeDevice;  // 0 = none
    int speed;         // words a minute, as the status box shows it
};

extern CwState gCw;
