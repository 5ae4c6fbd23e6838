// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sound.h"

namespace {
// Records sound calls in a list that the test reads back: a tone keeps its pitch and length, and a
// sleep of 50 ms becomes an entry of 0 Hz. Switching recording on again empties the list.
TEST(Sound, RecordingBackEndKeepsTonesAndSilences) {
    useRecordingSound(true);
    tone(800, 100);
    sleepMs(50);
    tone(0, 20);
    ASSERT_EQ(3u, recordedTones().size());
    EXPECT_EQ(800, recordedTones()[0].hz);
    EXPECT_EQ(100, recordedTones()[0].ms);
    EXPECT_EQ(0, recordedTones()[1].hz);
    EXPECT_EQ(50, recordedTones()[1].ms);
    EXPECT_EQ(0, recordedTones()[2].hz);
    useRecordingSound(true);
    EXPECT_TRUE(recordedTones().empty());
    useRecordingSound(false);
}
}  // namespace
