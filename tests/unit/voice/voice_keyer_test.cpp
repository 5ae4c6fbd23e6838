// SPDX-License-Identifier: GPL-3.0-or-later
// The player thread against ALSA's null device (it takes frames at once and
// keeps no time, so the player paces itself): what plays, a stop, a new
// message over one that plays, files that cannot be played.
#include "voice/voice_keyer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/dos_files.h"
#include "platform/program_clock.h"
#include "platform/video_memory.h"
#include "scratch_directory.h"
#include "ui/screen.h"
#include "ui/status_message.h"
#include "voice/voice_ptt.h"
#include "voice/wav_file.h"

namespace {
// Writes short WAV files into a scratch directory, plays them by slot and follows the player
// thread by polling. The thread's progress is picked up on the test's side by serviceVoice, so the
// waits go through eventually, which calls it each round. Results are read from voicePlayingSlot,
// pttIsOn, gVoice.shownSlot and the message row.
constexpr int RATE = 8000;

// One channel of 16 bits makes two bytes a frame: 5 seconds are 40000 frames and 80000 bytes.
void writeMessage(int slot, double seconds) {
    std::vector<uint8_t> frames(static_cast<size_t>(seconds * RATE) * 2, 0x11);
    std::vector<uint8_t> file = encodeWav(PcmFormat{RATE, 1, 16}, frames.data(), frames.size());
    makeDosDirectory("VIESTIT");
    ASSERT_EQ(0, writeFileAtomic(voiceMessageFile(slot), file.data(), file.size()));
}

std::string messageRow() {
    std::string row;
    for (int c = 0; c < STATUS_MESSAGE_CELLS; ++c) row += static_cast<char>(gVideo.cells[STATUS_MESSAGE_ROW][c].ch);
    return row;
}

// Services the voice before each look at the condition. Each round sleeps at least 1 ms, so ms is
// the shortest time before giving up, not an exact limit. A plain function pointer takes only
// lambdas without captures.
bool eventually(bool (*condition)(), int ms) {
    for (int i = 0; i < ms; ++i) {
        serviceVoice();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class VoiceKeyerTest : public ::testing::Test {
protected:
    // A member, so it is made before SetUp and destroyed after TearDown has stopped the player.
    ScratchDirectory dir;
    void SetUp() override {
        resetVideo();
        resetScreen();
        VoiceConfig c = defaultVoiceConfig();
        c.playbackDevice = "null";
        c.leadMs = 50;
        resetVoiceKeyer(c);
    }
    void TearDown() override { stopVoiceKeyer(); }
};
}  // namespace

TEST_F(VoiceKeyerTest, MessagePlaysForItsLengthAndEnds) {
    writeMessage(0, 0.3);
    // Taken before the start, so the span covers the 50 ms lead and the 300 ms message; the bound
    // of 340 leaves 10 ms of slack.
    uint64_t started = monotonicMs();
    ASSERT_TRUE(playVoiceMessage(0));
    EXPECT_EQ(0, voicePlayingSlot());
    ASSERT_TRUE(eventually([] { return voicePlayingSlot() == VOICE_NO_SLOT; }, 3000));
    // The null device keeps no time: the player paced it (lead + message).
    EXPECT_GE(monotonicMs() - started, 340u);
    EXPECT_TRUE(waitVoiceIdle(500));
    EXPECT_FALSE(pttIsOn());
    EXPECT_EQ(VOICE_NO_SLOT, gVoice.shownSlot);
}

TEST_F(VoiceKeyerTest, StopEndsAtOnceAndANewMessageTakesOver) {
    writeMessage(0, 5.0);
    writeMessage(5, 0.2);
    ASSERT_TRUE(playVoiceMessage(0));
    ASSERT_TRUE(eventually([] { return pttIsOn(); }, 1000));
    // Started without a stop while the 5 second message still plays; the slot must change at once,
    // before any servicing.
    ASSERT_TRUE(playVoiceMessage(5));
    EXPECT_EQ(5, voicePlayingSlot());
    ASSERT_TRUE(eventually([] { return gVoice.shownSlot == 5; }, 1000));
    ASSERT_TRUE(eventually([] { return voicePlayingSlot() == VOICE_NO_SLOT; }, 2000));  // not the 5 s one
    ASSERT_TRUE(playVoiceMessage(0));
    ASSERT_TRUE(eventually([] { return pttIsOn(); }, 1000));
    // Almost five seconds of sound are left here, so ending within 100 ms shows that the rest is
    // dropped, not played out.
    uint64_t stopped = monotonicMs();
    stopVoiceMessage();
    ASSERT_TRUE(waitVoiceIdle(1000));
    EXPECT_LT(monotonicMs() - stopped, 100u);
    EXPECT_FALSE(pttIsOn());
}

TEST_F(VoiceKeyerTest, SlotWithoutFileIsLeftToTheKeyAndBadFilesAreNamed) {
    EXPECT_FALSE(playVoiceMessage(3));
    // VOICE_SLOT_COUNT is one past the last slot and must be refused like a slot without a file.
    EXPECT_FALSE(playVoiceMessage(VOICE_SLOT_COUNT));
    makeDosDirectory("VIESTIT");
    const char junk[] = "not a wav at all";
    ASSERT_EQ(0, writeFileAtomic(voiceMessageFile(2), reinterpret_cast<const uint8_t*>(junk), sizeof junk));
    // True although nothing plays: the slot has a file, so the key counts as used and the trouble
    // is told on the message row.
    EXPECT_TRUE(playVoiceMessage(2));
    EXPECT_EQ(VOICE_NO_SLOT, voicePlayingSlot());
    EXPECT_NE(std::string::npos, messageRow().find("VIESTIT/VIESTI02.WAV: ei ole WAV-tiedosto"));
}

TEST_F(VoiceKeyerTest, DeviceThatCannotOpenIsReportedAndPttStaysOff) {
    VoiceConfig c = defaultVoiceConfig();
    c.playbackDevice = "no_such_device_here";
    resetVoiceKeyer(c);
    writeMessage(0, 0.2);
    // The start itself succeeds; the failure to open the device turns up later, so the message has
    // to be waited for.
    ASSERT_TRUE(playVoiceMessage(0));
    ASSERT_TRUE(eventually([] { return messageRow().find("no_such_device_here") != std::string::npos; }, 2000));
    EXPECT_TRUE(waitVoiceIdle(500));
    EXPECT_FALSE(pttIsOn());
}
