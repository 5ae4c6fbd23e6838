// SPDX-License-Identifier: GPL-3.0-or-later
// The tone's shape: raised-cosine edges of equal length, so that the tone
// at half level lasts exactly from key-down to key-up, and no click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/tone_shape.h"

namespace {
constexpr int RATE = 44100;
constexpr int RAMP = 176;  // 4 ms

TEST(ToneShape, CosineMatchesTheLibrarysOverItsRange) {
    for (int i = 0; i <= 1000; ++i) {
        double x = M_PI * i / 1000;
        EXPECT_NEAR(std::cos(x), cosineOf(x), 1e-9) << x;
    }
}

TEST(ToneShape, RampLevelIsARaisedCosine) {
    EXPECT_DOUBLE_EQ(0.0, rampLevel(0, RAMP));
    EXPECT_NEAR(0.5, rampLevel(RAMP / 2, RAMP), 1e-12);
    EXPECT_DOUBLE_EQ(1.0, rampLevel(RAMP, RAMP));
    EXPECT_DOUBLE_EQ(1.0, rampLevel(RAMP + 5, RAMP));
    EXPECT_DOUBLE_EQ(0.0, rampLevel(-1, RAMP));
    for (int p = 0; p <= RAMP; ++p) {
        EXPECT_NEAR(1.0, rampLevel(p, RAMP) + rampLevel(RAMP - p, RAMP), 1e-12) << p;  // point-symmetric
        if (p > 0) {
            EXPECT_GT(rampLevel(p, RAMP), rampLevel(p - 1, RAMP)) << p;
        }
    }
    // Gentle at both ends: the first step is tiny (no click).
    EXPECT_LT(rampLevel(1, RAMP), 1e-4);
}

// The level envelope of a keyed tone: key down for `on` frames after `before`
// silent ones, then up.
std::vector<int> levels(int before, int on, int after) {
    ToneShaper s = makeToneShaper(0, RATE, RAMP, 10000);
    std::vector<int> out;
    // With 0 Hz the sine stays at 0; read the position instead, frame by frame.
    int16_t sample = 0;
    for (int i = 0; i < before + on + after; ++i) {
        addTone(s, i >= before && i < before + on, &sample, 1);
        out.push_back(s.position);
    }
    return out;
}

TEST(ToneShape, RiseAndFallMirrorEachOther) {
    struct Case {
        int on;
    } cases[] = {{529}, {2195}, {RAMP}, {RAMP + 1}};
    for (const Case& k : cases) {
        std::vector<int> p = levels(100, k.on, 400);
        // Half level (position RAMP/2) is reached RAMP/2 - 1 frames after
        // either edge, on the way up and on the way down.
        int rise = -1, fall = -1;
        for (int i = 0; i < static_cast<int>(p.size()); ++i) {
            if (rise < 0 && p[i] >= RAMP / 2) rise = i;
            if (rise >= 0 && fall < 0 && i > rise && p[i - 1] > RAMP / 2 && p[i] == RAMP / 2) fall = i;
        }
        EXPECT_EQ(100 + RAMP / 2 - 1, rise) << k.on;
        EXPECT_EQ(k.on, fall - rise) << k.on;
        EXPECT_EQ(0, p.back()) << k.on;  // silent again
    }
}

TEST(ToneShape, AnEdgeInsideARampTurnsBackFromTheLevelReached) {
    std::vector<int> p = levels(0, 50, 100);  // shorter than an edge
    EXPECT_EQ(50, p[49]);
    EXPECT_EQ(49, p[50]);
    EXPECT_EQ(0, p[99]);
}

TEST(ToneShape, SamplesAreASineAtTheLevelWithoutJumps) {
    ToneShaper s = makeToneShaper(597, RATE, RAMP, 12000);
    std::vector<int16_t> out(3000, 0);
    addTone(s, true, out.data(), 1500);
    addTone(s, false, out.data() + 1500, 1500);
    int peak = 0, biggestStep = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        peak = std::max(peak, std::abs(out[i]));
        if (i > 0) biggestStep = std::max(biggestStep, std::abs(out[i] - out[i - 1]));
    }
    EXPECT_NEAR(12000, peak, 10);
    // The frequency: 1500 frames of 597 Hz are 20.3 periods, about 40 zero
    // crossings while the tone sounds.
    int crossings = 0;
    for (int i = 1; i < 1500; ++i) crossings += (out[i - 1] < 0) != (out[i] < 0) && out[i] != 0;
    EXPECT_NEAR(40, crossings, 1);
    // A 597 Hz sine at 12000 moves at most 2 pi 597 / 44100 x 12000 = 1021 a frame.
    EXPECT_LE(biggestStep, 1025);
    EXPECT_LE(std::abs(out[0]), 1);  // starts from silence
    for (size_t i = 1500 + RAMP; i < out.size(); ++i) EXPECT_EQ(0, out[i]) << i;
    EXPECT_TRUE(shaperSilent(s));
}

TEST(ToneShape, ToneIsAddedOntoWhatIsThereAndSaturates) {
    ToneShaper s = makeToneShaper(597, RATE, 1, 30000);
    std::vector<int16_t> out(200, 30000);
    addTone(s, true, out.data(), 200);
    int top = 0;
    for (int16_t v : out) top = std::max<int>(top, v);
    EXPECT_EQ(32767, top);
}
}  // namespace
