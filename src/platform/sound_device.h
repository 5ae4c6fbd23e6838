// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device: one ALSA playback stream, opened once at start-up with
// its buffers, and a thread of its own that writes the beeps and the
// speaker's CW a little ahead of what is heard. The thread sleeps while
// nothing sounds; the stream runs only while there is something to play.
#pragma once
#include <cstdint>

// Opens the default playback device and starts its thread; false when there
// is no device (or no ALSA). Tried once; later calls answer the same.
bool openSoundDevice();
bool soundDeviceOpen();
// Plays hz for ms milliseconds and returns once it has been heard; false
// when the device failed (it is closed then: the caller falls back).
bool playDeviceTone(int hz, int ms);
// A key edge of the speaker's CW at atNs (CLOCK_MONOTONIC): the tone starts
// or stops at the frame heard a fixed latency after atNs, so every element
// keeps the keyer's length to the sample.
void keyDeviceTone(bool down, int hz, int64_t atNs);
// Stops the thread and closes the device (the exit path).
void closeSoundDevice();
