// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/voice_keys.h"

#include "cw/cw_messages.h"
#include "model/log_store.h"
#include "ui/screen.h"
#include "voice/voice_keyer.h"
#include "voice/voice_recorder.h"

namespace {
// Routes the editor's keys between the voice keyer and the CW keyer: in an SSB contest voice is
// tried first, and what it does not take falls through to CW.
constexpr int MODE_SSB = 1;

bool phoneContest() { return gLog.contestMode == MODE_SSB; }

void serviceMessages() {
    serviceCw();
    serviceVoice();
}

bool messagesNeedTurns() { return cwNeedsIdleTurns() || voiceNeedsIdleTurns(); }
}  // namespace

void messageKeyHook(int message) {
    if (phoneContest() && playVoiceMessage(message)) return;
    sendCwMessageHook(message);
}

void commandKeyHook(int key) {
    switch (key) {
        case KEY_ESC:
        case KEY_CTRL_C:
        case KEY_ALT_I:
            // Stops a message even when the log was switched to CW meanwhile.
            stopVoiceMessage();
            // Leaves the switch, not the function, so the same key also reaches cwKeyHook below.
            break;
        case KEY_RECORD_VOICE:
            if (phoneContest()) {
                recordVoiceMessage();
                // Returning here keeps the record key from the CW keys; outside SSB it goes on to
                // them.
                return;
            }
            break;
        default:
            if (phoneContest() && playVoiceMessage(voiceSlotOfKey(key))) return;
            break;
    }
    cwKeyHook(key);
}

void startMessageKeys() {
    startVoiceKeyer();
    setCwIdleHook(serviceMessages);
    setIdleTurnCheck(messagesNeedTurns);
}
