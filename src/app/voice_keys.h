// SPDX-License-Identifier: GPL-3.0-or-later
// The message keys in a phone contest: in SSB a message key whose slot has
// a recorded message plays it on the voice keyer, Alt-R records one, and
// Esc, Ctrl-C and Alt-I stop what plays; everything else (and every key in
// CW) goes on to the CW keys as before.
#pragma once
#include "platform/key_codes.h"

inline constexpr int KEY_RECORD_VOICE = KEY_ALT_R;

// The editor's hooks (sendCwMessage and cwKey).
void messageKeyHook(int message);
void commandKeyHook(int key);
// Start-up: the voice keyer, and its service and exit in the key waits.
void startMessageKeys();
