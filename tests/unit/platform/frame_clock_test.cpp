// SPDX-License-Identifier: GPL-3.0-or-later
// The frame clock: key edges on the monotonic clock become frames of the
// sound stream.
#include <gtest/gtest.h>

#include "platform/frame_clock.h"

namespace {
constexpr int64_t MS = 1000000;

TEST(FrameClock, AnchorIsTheFrameHeardAtTheReading) {
    // 441 frames written, 441 of them still queued: frame 0 is heard now.
    FrameClock c = anchorFrameClock(441, 441, 5000 * MS, 44100);
    EXPECT_EQ(0, frameHeardAt(c, 5000 * MS));
    EXPECT_EQ(441, frameHeardAt(c, 5010 * MS));
}

TEST(FrameClock, TimesMapToTheNearestFrame) {
    FrameClock c = anchorFrameClock(1000, 200, 0, 44100);  // frame 800 heard at 0
    struct Case {
        int64_t ns;
        int64_t frame;
    } cases[] = {
        {0, 800},
        {22675, 801},            // one frame is 22675.7 ns: 0.99997 of a frame rounds up
        {11337, 800},            // just under half a frame
        {11338, 801},            // just over
        {-22676, 799},           // before the anchor
        {-1000000000, 800 - 44100},
        {3600LL * 1000000000, 800 + 3600LL * 44100},  // an hour on: no overflow, no drift
        {49780000, 800 + 2195},  // a dot at 120 a minute: 49.78 ms = 2195.3 frames
    };
    for (const Case& k : cases) EXPECT_EQ(k.frame, frameHeardAt(c, k.ns)) << k.ns;
}

TEST(FrameClock, LengthsBetweenEdgesKeepTheirFrames) {
    // Wherever the anchor lies, two edges 12.01 ms apart are 529 or 530
    // frames apart, never more than one frame off the exact 529.6.
    for (int64_t anchor = 0; anchor < 10 * MS; anchor += 777777) {
        FrameClock c = anchorFrameClock(0, 0, anchor, 44100);
        for (int64_t t = 0; t < 50 * MS; t += 1234567) {
            int64_t frames = frameHeardAt(c, t + 12010000) - frameHeardAt(c, t);
            EXPECT_GE(frames, 529);
            EXPECT_LE(frames, 530);
        }
    }
}

TEST(FrameClock, DriftIsTheDevicesLeadOverTheClock) {
    FrameClock c = anchorFrameClock(441, 441, 0, 44100);
    // One second later the device has taken 44100 + 5 frames: 5 ahead.
    EXPECT_EQ(5, frameClockDrift(c, 44100 + 441, 441 - 5, 1000 * MS));
    EXPECT_EQ(0, frameClockDrift(c, 44100 + 441, 441, 1000 * MS));
    EXPECT_EQ(-3, frameClockDrift(c, 44100 + 441, 444, 1000 * MS));
    shiftFrameClock(c, 5);
    EXPECT_EQ(0, frameClockDrift(c, 44100 + 441, 441 - 5, 1000 * MS));
    EXPECT_EQ(5, frameHeardAt(c, 0));
}
}  // namespace
