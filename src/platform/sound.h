// SPDX-License-Identifier: GPL-3.0-or-later
// Sound: a sine tone through ALSA, the terminal bell when no sound device
// opens, or a recording back end for tests. KARVELO_SOUND_LOG=path makes the
// real program record too (one "hz ms" line per call) for end-to-end tests.
#pragma once
#include <cstdint>
#include <vector>

struct ToneEvent {
    int hz;  // 0 = silence
    int ms;
};

// Plays hz for ms milliseconds and returns when it is over (hz 0: silence).
void tone(int hz, int ms);
// Sleeps ms milliseconds (recorded as silence by the recording back end).
void sleepMs(int ms);

// Start-up: sets up the sound device now, so that beeps and CW later add no
// memory (nothing for the recording and log back ends).
void openSound();

// The speaker's CW tone, gated by the keyer (any thread): on at key down,
// off at key up, atNs the edge's CLOCK_MONOTONIC time. Recorded and logged
// as one (hz, ms) per key-down.
void speakerKeyDown(int hz, int64_t atNs);
void speakerKeyUp(int64_t atNs);

// Tests: record instead of playing and sleeping.
void useRecordingSound(bool on);
std::vector<ToneEvent>& recordedTones();
