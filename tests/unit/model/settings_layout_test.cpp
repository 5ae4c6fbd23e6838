// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/settings.h"

namespace {
// Pins the configuration file's byte layout and the repair of bad values. Tests change the global
// user information and settings, encode them through image(), then look at fixed offsets with at()
// or decode the bytes back. SetUp resets the globals, so what one test writes there does not reach
// the next. The five blocks start at bytes 0, 470, 536, 1018 and 1028, and an image that ends
// inside one of them fails with 80 to 84 in that order. The last test works on the user record by
// itself, without the fixture.
class SettingsLayout : public ::testing::Test {
protected:
    void SetUp() override { resetSettings(); }
    std::vector<uint8_t> image(const UserInfo& u, const Settings& s) {
        // Filled with 0xAA, so a byte the encoder skips shows up as 170 where a test expects zero.
        std::vector<uint8_t> out(CONFIG_FILE_SIZE, 0xAA);
        encodeConfigFile(u, s, out.data());
        return out;
    }
};

int16_t at(const std::vector<uint8_t>& b, int offset) {
    // Low byte first. The bytes widen to int before the OR, and the cast brings back the sign: FD
    // FF gives 65533, which becomes -3.
    return static_cast<int16_t>(b[offset] | (b[offset + 1] << 8));
}
}  // namespace

TEST_F(SettingsLayout, DefaultImage) {
    std::vector<uint8_t> b = image(gUserInfo, gSettings);
    for (int i = 0; i < 470; ++i) ASSERT_EQ(b[i], 0) << i;  // empty user information
    const uint8_t block2Start[4] = {0x00, 0x00, 0x48, 0x00};  // LPT1, 72 lines
    EXPECT_EQ(0, std::memcmp(b.data() + 470, block2Start, 4));
    // Block 2, with its 16-bit fields at odd offsets after printBarChar.
    const int g = 470;
    // The single byte at 12 pushes the 16-bit fields to odd offsets (13, 21) until the single byte
    // at 23 brings them back to even ones, so a struct with padding would not match.
    EXPECT_EQ(b[g + 12], 179);           // printBarChar
    EXPECT_EQ(at(b, g + 13), 1);         // formFeedAfterPrint
    EXPECT_EQ(at(b, g + 21), 0);         // printerType
    EXPECT_EQ(b[g + 23], 179);           // fileBarChar
    EXPECT_EQ(at(b, g + 24), 0);         // newFileEntryMode
    EXPECT_EQ(0, std::memcmp(b.data() + g + 30, "OH\0\0\0\0\0\0", 8));
    EXPECT_EQ(at(b, g + 38), 1);         // autoSave "AINA"
    EXPECT_EQ(at(b, g + 40), 10);        // autoSaveInterval
    EXPECT_EQ(at(b, g + 44), 5);         // rateRounding
    EXPECT_EQ(at(b, g + 54), 1);         // autoCheckPartialAlways
    EXPECT_EQ(at(b, g + 64), 0);         // clockFromRtc
    // Block 3.
    const int c = 536;
    EXPECT_EQ(at(b, c + 0), 3);
    EXPECT_EQ(at(b, c + 6), 140);
    EXPECT_EQ(at(b, c + 8), 120);
    EXPECT_EQ(at(b, c + 10), 100);
    EXPECT_EQ(at(b, c + 18), 9600);
    EXPECT_EQ(0, std::memcmp(b.data() + c + 26, "[\0\\\0]\0^\0", 8));
    EXPECT_EQ(0, std::memcmp(b.data() + c + 34, "TEST %O %O TEST\0", 16));
    for (int i = c + 34 + 16; i < c + 66; ++i) EXPECT_EQ(b[i], 0) << i;
    // Message 13 starts at 536 + 34 + 416 = 986 and its 32 bytes end at 1018, where block 4
    // begins.
    EXPECT_EQ(0, std::memcmp(b.data() + c + 34 + 13 * 32, "TU %O TEST\0", 11));  // PLUS
    // Blocks 4 and 5.
    const uint8_t keys[10] = {1, 0, 1, 0, 1, 0, 0, 0, 1, 0};
    EXPECT_EQ(0, std::memcmp(b.data() + 1018, keys, 10));
    const uint8_t ohc[12] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(0, std::memcmp(b.data() + 1028, ohc, 12));
}

TEST_F(SettingsLayout, RoundTripAndRemarksLeftOut) {
    std::strcpy(gUserInfo.ownCall, "OH2XX");
    std::strcpy(gUserInfo.transmitter, "TS-50");
    gUserInfo.powerWatts = 100;
    std::strcpy(gUserInfo.antennas, "dipoli");
    std::strcpy(gUserInfo.remarks1, "vain tämä loki");
    gSettings.gmtOffsetHours = -3;
    gSettings.fileBarChar = '|';
    gSettings.ohcWarnNoNumbers = 0;
    std::strcpy(gSettings.cwMessages[CW_MSG_INS], "%C 5NN");
    std::vector<uint8_t> b = image(gUserInfo, gSettings);
    EXPECT_EQ(at(b, 236), 100);
    EXPECT_EQ(0, std::memcmp(b.data() + 172, "TS-50\0", 6));
    // remarks1 holds text in memory, yet the configuration image has zeros in the whole remarks
    // area.
    for (int i = 296; i < 470; ++i) ASSERT_EQ(b[i], 0) << i;
    EXPECT_EQ(at(b, 470 + 42), -3);

    UserInfo u;
    Settings s;
    int error = -1;
    ASSERT_TRUE(decodeConfigFile(b.data(), static_cast<int>(b.size()), u, s, error));
    EXPECT_EQ(error, 0);
    EXPECT_STREQ(u.ownCall, "OH2XX");
    EXPECT_STREQ(u.antennas, "dipoli");
    EXPECT_STREQ(u.remarks1, "");
    EXPECT_EQ(u.powerWatts, 100);
    EXPECT_EQ(s.gmtOffsetHours, -3);
    EXPECT_EQ(s.fileBarChar, '|');
    EXPECT_EQ(s.ohcWarnNoNumbers, 0);
    EXPECT_STREQ(s.cwMessages[CW_MSG_INS], "%C 5NN");
    std::vector<uint8_t> again(CONFIG_FILE_SIZE);
    encodeConfigFile(u, s, again.data());
    // again started as zeros and b as 0xAA, so equality also shows that the encoder writes all of
    // the image.
    EXPECT_EQ(again, b);
    EXPECT_STREQ(gUserInfo.remarks1, "vain tämä loki");  // memory keeps them
}

TEST_F(SettingsLayout, BytesAfterTerminatorsAreZero) {
    std::memset(gUserInfo.operatorName, 'Z', sizeof gUserInfo.operatorName);
    std::strcpy(gUserInfo.operatorName, "Ville");
    std::memset(gSettings.cwMessages[0], 'Q', 32);
    std::strcpy(gSettings.cwMessages[0], "CQ");
    std::vector<uint8_t> b = image(gUserInfo, gSettings);
    // "Ville" ends at byte 49 of the image; the Z bytes left behind its terminator in memory must
    // not reach the file.
    for (int i = 44 + 5; i < 76; ++i) EXPECT_EQ(b[i], 0) << i;
    for (int i = 536 + 34 + 2; i < 536 + 66; ++i) EXPECT_EQ(b[i], 0) << i;
}

TEST_F(SettingsLayout, ShortImageIsRejectedWithTheBlockNumber) {
    std::vector<uint8_t> b = image(gUserInfo, gSettings);
    struct Case {
        int size, error;
    } cases[] = {{0, 80}, {469, 80}, {470, 81}, {535, 81}, {536, 82}, {1017, 82}, {1018, 83}, {1027, 83},
                 {1028, 84}, {1039, 84}};
    // Sizes come in pairs: a block's start and one byte short of its end. From 536 on, the block
    // with pageLength is complete, yet 1234 must survive: nothing is handed over until all five
    // blocks fit.
    for (Case c : cases) {
        UserInfo u = gUserInfo;
        Settings s = gSettings;
        s.pageLength = 1234;
        int error = 0;
        EXPECT_FALSE(decodeConfigFile(b.data(), c.size, u, s, error));
        EXPECT_EQ(error, c.error) << c.size;
        EXPECT_EQ(s.pageLength, 1234) << "nothing changed";
    }
    // A longer file is accepted and its tail ignored.
    b.resize(2000, 0x55);
    UserInfo u;
    Settings s;
    int error = -1;
    EXPECT_TRUE(decodeConfigFile(b.data(), 2000, u, s, error));
    EXPECT_EQ(s.pageLength, 72);
}

TEST_F(SettingsLayout, CheckReplacesDangerousValues) {
    Settings s = defaultSettings();
    EXPECT_EQ(checkSettings(s), 0);
    s.rateRounding = 0;
    s.autoSaveInterval = 0;
    s.colourScheme = 2;
    s.gmtOffsetHours = 13;
    s.pageLength = 0;
    s.cwSpeed = 4;
    s.printerPort = 3;
    s.cwOutput = 12;  // past cwdaemon (11)
    s.cwSerialBaud = 0;
    s.beeps = 7;  // unusual, kept
    // With no terminator inside the array, a text counts as bad and gets its default back.
    std::memset(s.defaultPrefix, 'X', sizeof s.defaultPrefix);
    std::memset(s.cwMessages[5], 'X', 32);
    // The result counts the replaced fields: nine numbers and two texts. The odd beeps value is
    // not among them.
    EXPECT_EQ(checkSettings(s), 11);
    EXPECT_EQ(s.rateRounding, 5);
    EXPECT_EQ(s.autoSaveInterval, 10);
    EXPECT_EQ(s.colourScheme, 0);
    EXPECT_EQ(s.gmtOffsetHours, 0);
    EXPECT_EQ(s.pageLength, 72);
    EXPECT_EQ(s.cwSpeed, 140);
    EXPECT_EQ(s.printerPort, 0);
    EXPECT_EQ(s.cwOutput, 0);
    EXPECT_EQ(s.cwSerialBaud, 9600);
    EXPECT_EQ(s.beeps, 7);
    EXPECT_STREQ(s.defaultPrefix, "OH");
    EXPECT_STREQ(s.cwMessages[5], "%N");

    UserInfo u;
    // Zeros make the other texts valid empty strings, so ownCall is the one field counted.
    std::memset(&u, 0, sizeof u);
    std::memset(u.ownCall, 'A', sizeof u.ownCall);
    std::strcpy(u.address2, "Katu 1");
    EXPECT_EQ(checkUserInfo(u), 1);
    EXPECT_STREQ(u.ownCall, "");
    EXPECT_STREQ(u.address2, "Katu 1");
}

TEST(UserInfoRecord, KeepsRemarksForLogFiles) {
    UserInfo u;
    std::memset(&u, 0, sizeof u);
    std::strcpy(u.remarks3, "huom");
    std::memset(u.transmitter, 'T', sizeof u.transmitter);
    uint8_t b[USER_INFO_SIZE];
    // Unlike the configuration image, a bare user record carries the remarks.
    encodeUserInfo(u, b);
    EXPECT_EQ(0, std::memcmp(b + 412, "huom\0", 5));
    EXPECT_EQ(b[172 + 63], 0);  // an overlong text still ends inside its array
    UserInfo back = decodeUserInfo(b);
    EXPECT_STREQ(back.remarks3, "huom");
    EXPECT_EQ(std::strlen(back.transmitter), 63u);
}
