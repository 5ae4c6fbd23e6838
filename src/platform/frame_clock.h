// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device's frame clock seen from CLOCK_MONOTONIC: which frame of
// the output stream is heard at a given moment, taken from one reading of
// the device (the frames written so far and how many of them still wait in
// its buffer). Key edges timed on the monotonic clock become frame numbers
// through it, so a tone starts and ends at the exact sample.
#pragma once
#include <cstdint>

struct FrameClock {
    int64_t anchorFrame;  // the frame heard at anchorNs
    int64_t anchorNs;
    int rate;             // frames a second
};

// The clock from a reading at atNs: written frames so far, delayFrames of
// them not yet heard.
FrameClock anchorFrameClock(int64_t written, int64_t delayFrames, int64_t atNs, int rate);
// The frame heard at ns (rounded to the nearest frame; ns may lie before
// the anchor).
int64_t frameHeardAt(const FrameClock& clock, int64_t ns);
// How far a later reading of the device lies ahead of the clock, in frames
// (negative: behind): the device's crystal and the monotonic clock drift.
int64_t frameClockDrift(const FrameClock& clock, int64_t written, int64_t delayFrames, int64_t atNs);
// Moves the clock by frames (a drift correction: the frames heard from now on
// come that much later in the stream).
void shiftFrameClock(FrameClock& clock, int64_t frames);
