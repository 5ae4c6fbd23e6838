// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tone_shape.h"

namespace {
constexpr double PI = 3.14159265358979323846;

// cos(x) for |x| <= pi/2: the series to x^16 (the first term left out is
// below 1e-11 there).
double cosineSeries(double x) {
    double x2 = x * x, term = 1.0, sum = 1.0;
    for (int k = 1; k <= 8; ++k) {
        term *= -x2 / ((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

int roundToInt(double v) { return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5); }
}  // namespace

double cosineOf(double x) { return x <= PI / 2 ? cosineSeries(x) : -cosineSeries(PI - x); }

ToneShaper makeToneShaper(int hz, int rate, int rampFrames, int amplitude) {
    ToneShaper s{};
    s.re = 1.0;
    s.im = 0.0;
    s.rampFrames = rampFrames < 1 ? 1 : rampFrames;
    s.amplitude = amplitude;
    setShaperHz(s, hz, rate);
    return s;
}

void setShaperHz(ToneShaper& shaper, int hz, int rate) {
    double step = 2.0 * PI * hz / rate;  // 0 ... pi below half the rate
    if (step < 0) step = 0;
    if (step > PI) step = PI;
    shaper.stepRe = cosineOf(step);
    double fromQuarter = step - PI / 2;  // sin(step) = cos(step - pi/2)
    shaper.stepIm = cosineOf(fromQuarter < 0 ? -fromQuarter : fromQuarter);
}

double rampLevel(int position, int rampFrames) {
    if (position <= 0) return 0.0;
    if (position >= rampFrames) return 1.0;
    return 0.5 - 0.5 * cosineOf(PI * position / rampFrames);
}

void addTone(ToneShaper& shaper, bool keyDown, int16_t* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (keyDown) {
            if (shaper.position < shaper.rampFrames) ++shaper.position;
        } else if (shaper.position > 0) {
            --shaper.position;
        }
        if (shaper.position == 0) continue;  // silence adds nothing; the phase rests
        // Rise and fall pass the same positions (1 ... rampFrames and back):
        // the half level comes the same number of frames after either edge.
        double level = rampLevel(shaper.position, shaper.rampFrames);
        int v = out[i] + roundToInt(shaper.im * level * shaper.amplitude);
        out[i] = static_cast<int16_t>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
        double re = shaper.re * shaper.stepRe - shaper.im * shaper.stepIm;
        double im = shaper.re * shaper.stepIm + shaper.im * shaper.stepRe;
        // Rounding would let the phasor's length creep; pull it back to 1.
        double fix = 1.5 - 0.5 * (re * re + im * im);
        shaper.re = re * fix;
        shaper.im = im * fix;
    }
}
