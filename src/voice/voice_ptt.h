// SPDX-License-Identifier: GPL-3.0-or-later
// The transmitter's PTT for the voice keyer, by the back end KARVELO.VOI
// chooses: none, the RTS or DTR line of a COM port, or the radio's rigctld
// connection. setPtt may be called from any thread; the line is opened and
// closed on the program thread.
#pragma once
#include <string>

#include "voice/voice_file.h"

// Opens what the back end needs (the COM line, with PTT off). False with
// message set when it cannot; PTT is then NONE.
bool openPtt(const VoiceConfig& config, std::string& message);
// PTT off and the line closed; safe to call more than once.
void closePtt();
// False when the back end could not take it (rigctld not connected).
bool setPtt(bool on);
bool pttIsOn();
// True while the transmitter has not yet taken the last setPtt: rigctld's
// reply to "T 1" is still to come (the radio keys when it has done it).
bool pttPending();
// Releases a COM line's PTT from a crash handler (async-signal-safe).
void releasePttAfterCrash();
