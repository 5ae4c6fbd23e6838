// SPDX-License-Identifier: GPL-3.0-or-later
// A sound stream on a named ALSA device, for the voice keyer: playback of a
// message's samples in their own format, and capture for recording one.
// Nothing here blocks: the caller's thread writes (or reads) a few
// milliseconds at a time and asks how far the device has come.
//
// Some devices take or give frames at once and keep no time (ALSA's null
// device, a file plugin behind it): such a stream is paced by the monotonic
// clock from its start instead, so it is heard, and read, in real time.
#pragma once
#include <cstdint>
#include <string>

struct PcmFormat {
    int rate;      // frames a second
    int channels;  // 1 or 2
    int bits;      // 8 (unsigned) or 16 (signed, little-endian)
};

inline int pcmFrameBytes(const PcmFormat& f) { return f.channels * f.bits / 8; }

struct PcmStream;

// Opens device for playback (or capture) in format, at exactly its rate (a
// device behind ALSA's plug layer converts). Null with error set (a short
// Finnish text in code page 437: "laitetta ei ole", ...) when it cannot.
PcmStream* openPcmStream(const char* device, bool capture, const PcmFormat& format, std::string& error);
void closePcmStream(PcmStream* stream);

// Playback: prepares the stream for its first frames (written before the
// start), then starts it. False when the device failed.
bool preparePcmPlayback(PcmStream* stream);
bool startPcmPlayback(PcmStream* stream);
// Writes at most count frames without waiting; the number taken, or -1 when
// the device failed. An underrun starts the stream again.
int writePcmFrames(PcmStream* stream, const uint8_t* frames, int count);
// Frames written so far, and how many of them have been heard.
int64_t pcmFramesWritten(const PcmStream* stream);
int64_t pcmFramesHeard(PcmStream* stream);
// Stops at once: what the device still holds is taken back where it can be
// (rewound), the rest is dropped.
void stopPcmNow(PcmStream* stream);

// Capture: starts the stream. False when the device failed.
bool startPcmCapture(PcmStream* stream);
// Reads at most count frames of what has arrived, without waiting; the
// number read (0: none yet), or -1 when the device failed.
int readPcmFrames(PcmStream* stream, uint8_t* frames, int count);
