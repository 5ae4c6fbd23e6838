// CW output state read outside the CW code: which keying device is open
// (0 = none) and the sending speed shown in the status box.
#pragma once

extern int activeCwDevice;
extern int currentCwSpeed;
