// SPDX-License-Identifier: GPL-3.0-or-later
// The voice keyer of phone contests: the message keys play recorded
// messages (VIESTIT/VIESTI00.WAV ... VIESTI13.WAV, by the slots of the CW
// messages) on the voice device and key the transmitter's PTT around them.
//
// A thread of its own plays: PTT on, the lead time as silence in the
// stream, the message, and PTT off once the device has played the last
// sample. It keeps at most VOICE_QUEUE_MS written ahead of what is heard, so
// a stop is silent at once. While nothing plays it sleeps without waking.
// The program thread hands it messages and stops, and shows what it reports.
#pragma once
#include <string>

#include "voice/voice_file.h"

inline constexpr int VOICE_SLOT_COUNT = 14;
inline constexpr int VOICE_QUEUE_MS = 15;     // written ahead of the device
inline constexpr int VOICE_TURN_MS = 2;       // the thread's beat while it plays
inline constexpr int VOICE_NO_SLOT = -1;

struct VoiceState {
    VoiceConfig config;
    int shownSlot;        // the message the status box shows, or VOICE_NO_SLOT
    bool recording;       // PTT stays off, no message starts
};

extern VoiceState gVoice;

// Start-up: KARVELO.VOI (a problem in an error box), the PTT line and the
// player thread. Again later: the settings read anew.
void startVoiceKeyer();
// Every way out: the message stopped, PTT off, the thread ended.
void stopVoiceKeyer();
// Tests: stopped and back to the defaults (config as given).
void resetVoiceKeyer(const VoiceConfig& config);

// The file of a slot ("VIESTIT/VIESTI00.WAV").
std::string voiceMessageFile(int slot);
// The key that plays a slot ("F1", "Alt-F3", "INS", "PLUS").
const char* voiceSlotKeyName(int slot);
// The slot of a message key (F1-F7, Alt-F3-Alt-F7, INS, PLUS), else
// VOICE_NO_SLOT.
int voiceSlotOfKey(int key);

// Plays the slot's message, stopping one that plays. False when the slot
// has no file (the key then does what it does without one); a file that
// cannot be played is reported on the message row (true: the key was used).
bool playVoiceMessage(int slot);
// Stops at once; PTT goes off.
void stopVoiceMessage();
// The slot being played (or about to be), else VOICE_NO_SLOT; any thread.
int voicePlayingSlot();
// Waits at most ms for the player to be idle with PTT off (recording, exit).
bool waitVoiceIdle(int ms);

// The voice keyer's own text on the message row (a report, the recording's
// steps); clearVoiceText takes it away, but leaves what another part has
// put there since (a lost radio stays said).
void showVoiceText(const char* text);
void clearVoiceText();

// The program thread's turn: the status box follows what plays, reports go
// to the message row.
void serviceVoice();
// True while a message plays or a report may come: the key wait turns.
bool voiceNeedsIdleTurns();
