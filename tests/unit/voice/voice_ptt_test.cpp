// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/voice_ptt.h"

#include <gtest/gtest.h>

#include <string>

#include "model/settings.h"
#include "radio/radio.h"

namespace {
VoiceConfig withPtt(uint8_t type, int port) {
    VoiceConfig c = defaultVoiceConfig();
    c.pttType = type;
    c.pttPort = port;
    return c;
}
}  // namespace

TEST(VoicePttTest, LinesInUseElsewhereAreRefusedWithAMessage) {
    resetSettings();
    resetRadio();
    gSettings.cwOutput = 2;  // the keyer keys DTR of COM2
    std::string message;
    EXPECT_FALSE(openPtt(withPtt(PTT_DTR, 2), message));
    EXPECT_NE(std::string::npos, message.find("COM2")) << message;
    // RIGCTLD needs a rigctld radio in KARVELO.RAD.
    EXPECT_FALSE(openPtt(withPtt(PTT_RIGCTLD, 0), message));
    EXPECT_NE(std::string::npos, message.find("KARVELO.RAD")) << message;
    // No PTT needs nothing.
    EXPECT_TRUE(openPtt(withPtt(PTT_NONE, 0), message));
    EXPECT_TRUE(setPtt(true));
    EXPECT_TRUE(pttIsOn());
    closePtt();
    EXPECT_FALSE(pttIsOn());
    resetSettings();
}
