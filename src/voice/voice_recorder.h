// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a voice message from the capture device of KARVELO.VOI: the
// recording key, then the message key of the slot. Enter keeps what was
// recorded, Esc (or Ctrl-C) throws it away, and the recording stops by
// itself after VOICE_RECORD_MAX_S. The file is replaced atomically, so a
// failed or cancelled recording leaves the old message. No message plays
// and PTT stays off meanwhile; the message row tells what goes on.
#pragma once

inline constexpr int VOICE_RECORD_MAX_S = 30;
inline constexpr int VOICE_RECORD_RATE = 16000;  // 16-bit mono

// The whole dialogue after the recording key (the program thread waits
// in it); the slot's key is asked for on the message row.
void recordVoiceMessage();
