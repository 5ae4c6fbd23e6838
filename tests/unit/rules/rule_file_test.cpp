// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/files_test_support.h"
#include "model/contest_rules.h"
#include "rules/rule_file.h"

using files_test::exists;
using files_test::readBytes;
using files_test::writeBytes;

namespace {
// Checks how a rule file name is completed and how readRuleFile fills gRules from 74-byte records.
// Most tests write a file into the test directory, load it, and then compare the status, the
// table, the console text and the file's own bytes. Set-up puts the 16 built-in contests back, so
// a count of 16 after a failed load shows that the table was kept.
class RuleFile : public files_test::FilesDirTest {
protected:
    void SetUp() override {
        FilesDirTest::SetUp();
        resetRules();
    }
    // Runs readRuleFile and returns its status, keeping the console text.
    int load(const char* name) {
        // The capture spans this one call, so console_ holds only the text of the latest load.
        testing::internal::CaptureStdout();
        int status = readRuleFile(name);
        console_ = testing::internal::GetCapturedStdout();
        return status;
    }
    // n records: the built-in ones again and again, each renamed "R<i>".
    static std::vector<uint8_t> records(int n) {
        std::vector<uint8_t> bytes(static_cast<size_t>(n) * CONTEST_RULES_SIZE);
        for (int i = 0; i < n; ++i) {
            // The modulo lets n exceed the built-in count, which the tests for too long files
            // need.
            ContestRules r = BUILTIN_CONTESTS[i % BUILTIN_CONTEST_COUNT];
            // Clearing the whole field first keeps the tail of a longer built-in name from staying
            // behind the short "R<i>".
            std::memset(r.name, 0, sizeof r.name);
            std::snprintf(r.name, sizeof r.name, "R%d", i);
            encodeContestRules(r, bytes.data() + i * CONTEST_RULES_SIZE);
        }
        return bytes;
    }
    std::string console_;
};
}  // namespace

// A dot counts as an extension only after the last slash: "a.b/OMAT" still gets .RUL, while
// "omat.x" is kept as given. Null and an empty string both give the default name.
TEST(RuleFileName, DefaultAndExtension) {
    char out[256];
    struct Case {
        const char* given;
        const char* name;
    } cases[] = {
        {nullptr, "GENERAL.RUL"}, {"", "GENERAL.RUL"},       {"OMAT", "OMAT.RUL"},
        {"omat.x", "omat.x"},     {"../kisat/OMAT", "../kisat/OMAT.RUL"}, {"a.b/OMAT", "a.b/OMAT.RUL"},
    };
    for (const Case& c : cases) {
        ruleFileName(c.given, out, sizeof out);
        EXPECT_STREQ(out, c.name);
    }
}

TEST_F(RuleFile, MissingFileIsCreatedWithTheBuiltinContests) {
    EXPECT_EQ(load(nullptr), 0);
    ASSERT_TRUE(exists("GENERAL.RUL"));
    std::vector<uint8_t> bytes = readBytes("GENERAL.RUL");
    uint8_t builtin[RULE_FILE_BUILTIN_BYTES];
    encodeBuiltinRuleFile(builtin);
    // 16 built-in records of 74 bytes each; the null row is not among them.
    ASSERT_EQ(bytes.size(), 1184u);
    EXPECT_EQ(0, std::memcmp(bytes.data(), builtin, 1184));
    EXPECT_EQ(gRules.contestCount, 16);
    EXPECT_STREQ(gRules.rows[15].name, "WPA-kilpailu");
    EXPECT_STREQ(gRules.fileName, "GENERAL.RUL");
    EXPECT_EQ(console_, "");
    EXPECT_EQ(entries(), std::vector<std::string>{"GENERAL.RUL"});  // no temporary file left
}

TEST_F(RuleFile, FoundInAnyCaseAndRemembered) {
    writeBytes("omat.rul", records(3));
    EXPECT_EQ(load("OMAT"), 0);
    EXPECT_EQ(gRules.contestCount, 3);
    EXPECT_STREQ(gRules.rows[2].name, "R2");
    EXPECT_FALSE(exists("OMAT.RUL"));
    // The remembered name is the completed one that was asked for, not the spelling found on disk.
    EXPECT_STREQ(gRules.fileName, "OMAT.RUL");
}

// The count is the length divided by 74, rounded down. No whole record gives status 31, and more
// than 31 * 74 = 2294 bytes gives 32. So 2293 bytes load 30 contests, but 2295 are refused
// although they too hold just 31 whole records.
TEST_F(RuleFile, LengthsDecideTheOutcome) {
    struct Case {
        size_t bytes;
        int status, count;
    } cases[] = {
        {0, 31, 0},
        {73, 31, 0},
        {74, 0, 1},
        {75, 0, 1},  // a piece shorter than a record is ignored
        {30 * 74 + 73, 0, 30},
        {31 * 74, 0, 31},
        {31 * 74 + 1, 32, 0},
        {40 * 74, 32, 0},
    };
    for (const Case& c : cases) {
        // Without this the count of 31 from the 2294-byte case would still stand when the
        // 2295-byte case expects 16.
        resetRules();
        std::vector<uint8_t> bytes = records(40);
        bytes.resize(c.bytes);
        writeBytes("GENERAL.RUL", bytes);
        EXPECT_EQ(load(nullptr), c.status) << c.bytes;
        if (c.status == 0) {
            EXPECT_EQ(gRules.contestCount, c.count) << c.bytes;
            EXPECT_EQ(console_, "");
        } else {
            EXPECT_EQ(gRules.contestCount, 16) << "table untouched";
            std::string expected = "\aS\u00e4\u00e4nt\u00f6tiedosto on viallinen! (virhe nro " +
                                   std::to_string(c.status) + ")\n";
            EXPECT_EQ(console_, expected);
        }
        EXPECT_EQ(readBytes("GENERAL.RUL").size(), c.bytes) << "file untouched";
    }
}

TEST_F(RuleFile, NullRowIsRestoredAfterEveryLoad) {
    writeBytes("GENERAL.RUL", records(2));
    // Spoiling the row first proves that the load rebuilds it rather than leaving it alone.
    gRules.rows[NULL_CONTEST_INDEX].periodMinutes = 45;
    gRules.rows[NULL_CONTEST_INDEX].band1 = 80;
    EXPECT_EQ(load(nullptr), 0);
    const ContestRules nullRow = nullContestRules();
    uint8_t a[CONTEST_RULES_SIZE], b[CONTEST_RULES_SIZE];
    // Comparing the encoded forms checks the stored fields and leaves struct padding out of it.
    encodeContestRules(gRules.rows[NULL_CONTEST_INDEX], a);
    encodeContestRules(nullRow, b);
    EXPECT_EQ(0, std::memcmp(a, b, sizeof a));
    EXPECT_STREQ(gRules.rows[NULL_CONTEST_INDEX].name, "<NULL>");
}

TEST_F(RuleFile, DamagedValuesGetSafeValuesWithAMessage) {
    std::vector<uint8_t> bytes = records(2);
    // Byte 34 of the second record. Both bytes of the value are cleared, so the byte order does
    // not matter.
    bytes[74 + 34] = 0;  // R1: periodMinutes 0
    bytes[74 + 35] = 0;
    writeBytes("GENERAL.RUL", bytes);
    EXPECT_EQ(load(nullptr), 0);
    EXPECT_EQ(gRules.rows[1].periodMinutes, 10);
    EXPECT_EQ(gRules.rows[0].periodMinutes, 60);
    EXPECT_NE(console_.find("jakson pituus"), std::string::npos) << console_;
    EXPECT_NE(console_.find("\"R1\""), std::string::npos) << console_;
    EXPECT_EQ(readBytes("GENERAL.RUL"), bytes) << "file untouched";
}

TEST_F(RuleFile, CannotCreate) {
    // The directory does not exist, so the missing file cannot be created either.
    EXPECT_EQ(load("puuttuva/OMAT"), 1);
    EXPECT_EQ(console_, "S\u00e4\u00e4nt\u00f6tiedoston luonti ei onnistu!\n");
    EXPECT_EQ(gRules.contestCount, 16);
}

TEST_F(RuleFile, LoadRulesEndsTheProgramWithTheCode) {
    writeBytes("GENERAL.RUL", std::vector<uint8_t>(10, 1));
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. Ten
    // bytes are less than one record, hence code 31.
    EXPECT_EXIT(loadRules(nullptr), ::testing::ExitedWithCode(31), "");
    EXPECT_EXIT(loadRules("puuttuva/X"), ::testing::ExitedWithCode(1), "");
}
