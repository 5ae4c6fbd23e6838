// SPDX-License-Identifier: GPL-3.0-or-later
// The shape of a tone in samples: a sine whose level follows the key through
// raised-cosine edges, so that it starts and stops without a click. Both
// edges take the same number of frames, so the tone measured at half level
// lasts exactly from the key-down frame to the key-up frame.
//
// The sine comes from a phasor turned by a fixed step each frame, and the
// cosines here are computed by a short series: the C library's sine reads
// large tables, which the first tone would bring into memory.
#pragma once
#include <cstdint>

struct ToneShaper {
    double re, im;          // the phasor: im is the sine of the phase
    double stepRe, stepIm;  // one frame's turn
    int rampFrames;         // frames of one edge
    int position;           // 0 silent ... rampFrames full level
    int amplitude;          // peak sample value at full level
};

ToneShaper makeToneShaper(int hz, int rate, int rampFrames, int amplitude);
void setShaperHz(ToneShaper& shaper, int hz, int rate);
// The level at an edge position: 0 at 0, 1 at rampFrames, 1/2 half way.
double rampLevel(int position, int rampFrames);
// Adds frames samples of the tone onto out (saturating), the level moving one
// step a frame toward full while the key is down, toward silence while up.
void addTone(ToneShaper& shaper, bool keyDown, int16_t* out, int frames);
inline bool shaperSilent(const ToneShaper& shaper) { return shaper.position == 0; }
// cos(x) for 0 <= x <= pi, to about 1e-9.
double cosineOf(double x);
