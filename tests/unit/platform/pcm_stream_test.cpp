// SPDX-License-Identifier: GPL-3.0-or-later
// Voice streams: a device that does not open says why in Finnish.
#include "platform/pcm_stream.h"

#include <gtest/gtest.h>

#include <string>

TEST(PcmStreamTest, ADeviceThatIsNotThereIsSaidSoInFinnish) {
    for (bool capture : {false, true}) {
        std::string error;
        PcmStream* s = openPcmStream("karvelo_no_such_device", capture, PcmFormat{8000, 1, 16}, error);
        EXPECT_EQ(nullptr, s);
        if (error == "ei ALSA-tukea") GTEST_SKIP() << "built without ALSA";
        EXPECT_EQ("laitetta ei ole", error) << capture;
    }
}
