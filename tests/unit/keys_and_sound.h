// SPDX-License-Identifier: GPL-3.0-or-later
// Keys from the test queue and tones recorded instead of played, as the
// fixtures of screens that read keys or beep set them up and leave them.
#pragma once
#include "platform/keyboard.h"
#include "platform/sound.h"

// The test key queue and the recording sound back end, no tones recorded yet.
inline void startTestKeysAndSound() {
    useTestKeys(true);
    useRecordingSound(true);
    recordedTones().clear();
}

inline void stopTestKeysAndSound() {
    useTestKeys(false);
    useRecordingSound(false);
}
