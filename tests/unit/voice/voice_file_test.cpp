// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/voice_file.h"

#include <gtest/gtest.h>

#include <string>

#include "voice/voice_keyer.h"
#include "platform/key_codes.h"

namespace {
// Feeds texts to decodeVoiceFile and checks the settings and the complaints that come back. Values
// go by position: playback device, PTT, lead time in milliseconds, capture device. A value that is
// missing or refused leaves its default, and a refused one also makes the result false and adds a
// message line with its line number. The slot test covers the mapping from keys to slots, names
// and message files.
VoiceConfig decoded(const std::string& text, std::string* message = nullptr, bool* ok = nullptr) {
    VoiceConfig c{};
    std::string m;
    bool result = decodeVoiceFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(), c, m);
    if (message) *message = m;
    if (ok) *ok = result;
    return c;
}
}  // namespace

TEST(VoiceFileTest, FourLinesByPositionCommentsAndBlankLinesSkipped) {
    VoiceConfig c = decoded("; voice\r\n\r\nplughw:CARD=USB,DEV=0\r\n;ptt\r\nrts 2\r\n300\r\nhw:1\r\nignored\r\n");
    EXPECT_EQ("plughw:CARD=USB,DEV=0", c.playbackDevice);
    EXPECT_EQ(PTT_RTS, c.pttType);
    EXPECT_EQ(2, c.pttPort);
    EXPECT_EQ(300, c.leadMs);
    EXPECT_EQ("hw:1", c.captureDevice);
}

TEST(VoiceFileTest, MissingLinesKeepTheDefaults) {
    VoiceConfig c = decoded("");
    EXPECT_EQ("default", c.playbackDevice);
    EXPECT_EQ(PTT_NONE, c.pttType);
    EXPECT_EQ(VOICE_DEFAULT_LEAD_MS, c.leadMs);
    EXPECT_EQ("default", c.captureDevice);
    // Two values alone: the lead time must still come from the defaults, as the result is a new
    // VoiceConfig and nothing carries over from the first call.
    c = decoded("voice\nDTR 4\n");
    EXPECT_EQ(PTT_DTR, c.pttType);
    EXPECT_EQ(4, c.pttPort);
    EXPECT_EQ(VOICE_DEFAULT_LEAD_MS, c.leadMs);
}

TEST(VoiceFileTest, PttWords) {
    // RTS and DTR need a port, set off by a blank or tab, with nothing after it; 0 and 5 are
    // refused. The other accepted words stand alone. A refused line must leave PTT_NONE, and its
    // port is not compared.
    struct Case {
        const char* line;
        uint8_t type;
        int port;
        bool ok;
    } cases[] = {
        {"NONE", PTT_NONE, 0, true},      {"rigctld", PTT_RIGCTLD, 0, true}, {"RTS 1", PTT_RTS, 1, true},
        {"  DTR\t3  ", PTT_DTR, 3, true}, {"RTS", PTT_NONE, 0, false},       {"RTS 5", PTT_NONE, 0, false},
        {"RTS 0", PTT_NONE, 0, false},    {"RTS1", PTT_NONE, 0, false},      {"DTR 2 x", PTT_NONE, 0, false},
        {"VOX", PTT_NONE, 0, false},
    };
    for (const Case& c : cases) {
        std::string message;
        bool ok;
        VoiceConfig v = decoded(std::string("default\n") + c.line + "\n", &message, &ok);
        EXPECT_EQ(c.ok, ok) << c.line;
        EXPECT_EQ(c.type, v.pttType) << c.line;
        if (c.ok) {
            EXPECT_EQ(c.port, v.pttPort) << c.line;
        } else {
            EXPECT_NE(std::string::npos, message.find("KARVELO.VOI, rivi 2:")) << message;
        }
    }
}

TEST(VoiceFileTest, BadValuesAreReportedByLineAndKeepTheirDefaults) {
    std::string message;
    bool ok;
    VoiceConfig c = decoded("; head\nvoice\n\nFOO\n1001\nmy mic\n", &message, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ("voice", c.playbackDevice);
    EXPECT_EQ(PTT_NONE, c.pttType);
    EXPECT_EQ(VOICE_DEFAULT_LEAD_MS, c.leadMs);
    EXPECT_EQ("default", c.captureDevice);
    EXPECT_NE(std::string::npos, message.find("rivi 4:")) << message;
    EXPECT_NE(std::string::npos, message.find("rivi 5:")) << message;
    EXPECT_NE(std::string::npos, message.find("rivi 6:")) << message;
    for (const char* lead : {"-1", "12ms", "abc"}) {
        c = decoded(std::string("x\nNONE\n") + lead + "\n", &message, &ok);
        EXPECT_FALSE(ok) << lead;
        EXPECT_EQ(VOICE_DEFAULT_LEAD_MS, c.leadMs) << lead;
    }
    // A device name is one printable word: blanks alone or a control
    // character (a NUL would cut the name short) keep the default.
    for (std::string device : {std::string("   "), std::string("hw:1\x01"), std::string("pl\0ug", 5)}) {
        c = decoded(device + "\n", &message, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ("default", c.playbackDevice);
    }
    // Zero is a valid lead time and must not be taken for a missing value.
    c = decoded("x\nNONE\n0\n", &message, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(0, c.leadMs);
    // A control or colour code in a line never reaches the message.
    c = decoded("x\n~\x01\n", &message, &ok);
    EXPECT_EQ(std::string::npos, message.find('~'));
    EXPECT_EQ(std::string::npos, message.find('\x01'));
}

TEST(VoiceSlotsTest, KeysFilesAndNamesByTheCwSlots) {
    // Slots run on without gaps: F1 to F7 are 0 to 6, Alt-F3 to Alt-F7 are 7 to 11, then INS and
    // +.
    struct Case {
        int key;
        int slot;
        const char* name;
    } cases[] = {{KEY_F1, 0, "F1"},        {KEY_F1 + 6, 6, "F7"}, {KEY_ALT_F1 + 2, 7, "Alt-F3"},
                 {KEY_ALT_F1 + 6, 11, "Alt-F7"}, {KEY_INS, 12, "INS"}, {'+', 13, "PLUS"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.slot, voiceSlotOfKey(c.key));
        EXPECT_STREQ(c.name, voiceSlotKeyName(c.slot));
    }
    // The keys just outside those ranges, F8, Alt-F2 and Alt-F8, and two unrelated ones have no
    // slot.
    for (int key : {KEY_F1 + 7, KEY_ALT_F1 + 1, KEY_ALT_F1 + 7, static_cast<int>('a'), KEY_ESC}) EXPECT_EQ(VOICE_NO_SLOT, voiceSlotOfKey(key));
    EXPECT_EQ("VIESTIT/VIESTI00.WAV", voiceMessageFile(0));
    EXPECT_EQ("VIESTIT/VIESTI13.WAV", voiceMessageFile(13));
}

TEST(VoiceFileTest, EveryComplaintFitsTheErrorBox) {
    std::string message;
    bool ok;
    std::string longWord(70, 'x');
    // All four values are wrong and each holds a 70 letter word, so every complaint has to shorten
    // what it quotes.
    decoded("sound card of the station " + longWord + "\nPUSH TO TALK " + longWord + "\n" + longWord +
                "\nmy " + longWord + "\n",
            &message, &ok);
    EXPECT_FALSE(ok);
    int lines = 0;
    // Using <= also counts a last line without a line end: for "a\nb" from goes 0, 2, 4. A line
    // end after the last complaint would give an extra empty line and fail the checks.
    for (size_t from = 0; from <= message.size(); ++lines) {
        size_t end = message.find('\n', from);
        if (end == std::string::npos) end = message.size();
        std::string line = message.substr(from, end - from);
        EXPECT_LE(line.size(), static_cast<size_t>(VOICE_MESSAGE_CELLS)) << line;
        EXPECT_EQ(0u, line.find("KARVELO.VOI, rivi ")) << line;
        from = end + 1;
    }
    EXPECT_EQ(4, lines);
    EXPECT_NE(std::string::npos, message.find("rivi 2: ")) << message;
    // The quoted value starts 19 characters after "rivi", 8 for "rivi 2: " and 11 for the words
    // before it. It is cut to 11 characters and three dots, and the line ends there.
    EXPECT_EQ(message.find("rivi 2: ") + 19, message.find("PUSH TO TAL...\n")) << message;
}
