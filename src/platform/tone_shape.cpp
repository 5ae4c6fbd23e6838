#include "platform/tone_shape.h"

#include <cmath>

namespace {
constexpr double TWO_PI = 2.0 * M_PI;
}

ToneShaper makeToneShaper(int hz, int rate, int rampFrames, int amplitude) {
    ToneShaper s{};
    s.rampFrames = rampFrames < 1 ? 1 : rampFrames;
    s.amplitude = amplitude;
    setShaperHz(s, hz, rate);
    return s;
}

void setShaperHz(ToneShaper& shaper, int hz, int rate) { shaper.step = TWO_PI * hz / rate; }

double rampLevel(int position, int rampFrames) {
    if (position <= 0) return 0.0;
    if (position >= rampFrames) return 1.0;
    return 0.5 - 0.5 * std::cos(M_PI * position / rampFrames);
}

void addTone(ToneShaper& shaper, bool keyDown, int16_t* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (keyDown) {
            if (shaper.position < shaper.rampFrames) ++shaper.position;
        } else if (shaper.position > 0) {
            --shaper.position;
        }
        if (shaper.position == 0) continue;  // silence adds nothing; the phase may rest
        // Rise and fall pass the same positions (1 ... rampFrames and back):
        // the half level comes the same number of frames after either edge.
        double level = rampLevel(shaper.position, shaper.rampFrames);
        int v = out[i] + static_cast<int>(std::lround(std::sin(shaper.phase) * level * shaper.amplitude));
        out[i] = static_cast<int16_t>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
        shaper.phase += shaper.step;
        if (shaper.phase >= TWO_PI) shaper.phase -= TWO_PI;
    }
}
