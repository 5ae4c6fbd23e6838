// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "convert/convert_test_support.h"
#include "convert/old_log_file.h"
#include "platform/cp437.h"

using namespace convert_test;

namespace {
// The head a converted log must start with, byte by byte.
std::vector<uint8_t> expectedHead(const std::string& logName) {
    // The head is 88 bytes: 21 of text, 2 of line end, 64 of name and 1 closing byte. The sizes
    // expected in the tests below rest on this.
    std::vector<uint8_t> h;
    for (const char* p = "Karvelo lokitiedosto:"; *p; ++p) h.push_back(static_cast<uint8_t>(*p));
    // Line feed comes before carriage return here, the reverse of the usual order.
    h.push_back(0x0A);
    h.push_back(0x0D);
    // The name is copied without a length check, so logName may be at most 64 bytes; the rest of
    // the field stays zero.
    std::vector<uint8_t> name(64, 0);
    std::memcpy(name.data(), logName.data(), logName.size());
    append(h, name);
    h.push_back(0x1A);
    return h;
}

// Tests convertOldLogFile on real files: each test writes its old file, captures the messages and
// compares the bytes on disk afterwards.
class ConvertOldLogFile : public ConvertDirTest {};
}  // namespace

TEST(UnlistedLogName, NumberBecomesTheTail) {
    EXPECT_EQ("LOGS 002", unlistedLogName("LOGS.002"));
    EXPECT_EQ("KISAT 017", unlistedLogName("old/KISAT.017"));
    // The last dot separates the number; earlier ones stay in the name.
    EXPECT_EQ("A.B 001", unlistedLogName("A.B.001"));
    std::string longBase(70, 'X');
    std::string n = unlistedLogName(longBase + ".005");
    // The base is shortened and the number kept: 59 of the 70 X's plus " 005" make 63, which
    // leaves room for a zero in the 64-byte field.
    EXPECT_EQ(63u, n.size());
    EXPECT_EQ(" 005", n.substr(n.size() - 4));
}

TEST_F(ConvertOldLogFile, WritesHeadThenTheOldBytesUnchanged) {
    auto body = oldBody(560 + 37 * 3, 5);
    writeBytes("LOGS.003", body);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(convertOldLogFile("LOGS.003", "Syysottelu 12.9.1992"));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    auto expected = expectedHead("Syysottelu 12.9.1992");
    append(expected, body);
    EXPECT_EQ(expected, readBytes("Syyso92.KVL"));
    EXPECT_EQ(body, readBytes("LOGS.003"));
    // The exact list also shows that no temporary file stays behind.
    EXPECT_EQ((std::vector<std::string>{"LOGS.003", "Syyso92.KVL"}), files());
}

TEST_F(ConvertOldLogFile, NeverOverwritesAnExistingFile) {
    writeBytes("LOGS.003", oldBody(600, 1));
    writeBytes("Syyso92.KVL", {9, 9, 9});
    writeBytes("TEST.KVL", {7, 7});
    testing::internal::CaptureStdout();
    EXPECT_TRUE(convertOldLogFile("LOGS.003", "Syysottelu 12.9.1992"));
    EXPECT_TRUE(convertOldLogFile("LOGS.003", "TEST"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ((std::vector<uint8_t>{9, 9, 9}), readBytes("Syyso92.KVL"));
    EXPECT_EQ((std::vector<uint8_t>{7, 7}), readBytes("TEST.KVL"));
    // The taken name gets the letter A added, and the size is the 88-byte head plus the 600 old
    // bytes.
    EXPECT_EQ(688u, readBytes("Syyso92A.KVL").size());
    // The old file, the two that were there before and one new file from each call.
    EXPECT_EQ(5u, files().size()) << "TEST got a file of its own";
}

TEST_F(ConvertOldLogFile, KeepsAnExistingLogOfTheSameShortName) {
    writeBytes("LOGS.003", oldBody(600, 1));
    // Unlike the filler bytes in the previous test, the file in the way here is a proper converted
    // log, which must survive as well.
    std::vector<uint8_t> log = expectedHead("TEST");
    append(log, oldBody(600, 4));
    writeBytes("TEST.KVL", log);
    testing::internal::CaptureStdout();
    convertOldLogFile("LOGS.003", "TEST");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, readBytes("TEST.KVL"));
}

TEST_F(ConvertOldLogFile, FinnishLongNameGivesUtf8FileName) {
    writeBytes("LOGS.001", oldBody(560, 2));
    testing::internal::CaptureStdout();
    // The name is passed in code page 437, while the file on disk is named in UTF-8.
    EXPECT_TRUE(convertOldLogFile("LOGS.001", "Kevätkisa 1993"_cp));
    testing::internal::GetCapturedStdout();
    auto bytes = readBytes("Kevät93.KVL");
    ASSERT_EQ(648u, bytes.size());
    // The name starts after the 21 characters of text and the 2-byte line end. The 15 bytes
    // compared are its 14 characters, ä being a single byte here, and the zero after them.
    EXPECT_EQ(0, std::memcmp(bytes.data() + 23, "Kevätkisa 1993"_cp, 15));  // code page 437 inside
}

TEST_F(ConvertOldLogFile, ReportsAMissingOldFile) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(convertOldLogFile("LOGS.009", "Kisa 1992"));
    EXPECT_EQ("Tiedoston LOGS.009 avaaminen ei onnistunut!\n", testing::internal::GetCapturedStdout());
    EXPECT_TRUE(files().empty());
}

TEST_F(ConvertOldLogFile, ReportsWhenNoFileNameIsLeft) {
    writeBytes("LOGS.000", oldBody(560, 3));
    writeBytes("Kisa_92.KVL", {1});
    // Together with the plain name this takes all 27 candidates. "Kisa_92" comes from the first
    // five characters, the blank turned into an underscore, and the year.
    for (char c = 'A'; c <= 'Z'; ++c) writeBytes(std::string("Kisa_92") + c + ".KVL", {1});
    testing::internal::CaptureStdout();
    EXPECT_FALSE(convertOldLogFile("LOGS.000", "Kisa 12.3.1992"));
    EXPECT_EQ("Tiedoston \"Kisa 12.3.1992\" DOS-nimen määrittäminen ei onnistunut!\n",
              testing::internal::GetCapturedStdout());
    // Running out of names must not end in overwriting one of them.
    EXPECT_EQ((std::vector<uint8_t>{1}), readBytes("Kisa_92.KVL"));
}
