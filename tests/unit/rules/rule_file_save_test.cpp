// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/files_test_support.h"
#include "model/contest_rules.h"
#include "rules/rule_file.h"
#include "ui/dialog_probe.h"
#include "platform/dos_files.h"

namespace {
// Drives saveRules through a good save, a blocked target and a failed directory sync, then checks
// the bytes on disk, the table in memory and the error dialog. The tests share gRules, which
// starts from the built-in contests; a save without an earlier load goes to GENERAL.RUL. The
// dialog probe runs inside the base fixture's set-up and tear-down.
class RuleFileSave : public files_test::FilesDirTest {
protected:
    void SetUp() override {
        FilesDirTest::SetUp();
        resetRules();
        dialogProbeStart();
    }
    void TearDown() override {
        dialogProbeStop();
        FilesDirTest::TearDown();
    }
};
}  // namespace

TEST_F(RuleFileSave, WritesTheTableInRowOrderWithoutNull) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(readRuleFile("OMAT"), 0);
    testing::internal::GetCapturedStdout();
    // The null row lives in gRules.rows but has no record in the file. The reload below must give
    // band1 0 again, so this 80 must not survive the save.
    gRules.rows[NULL_CONTEST_INDEX].band1 = 80;  // edited in memory only
    // The new contest goes to index 16, so its record starts at byte 16 * 74 = 1184 of 1258.
    gRules.rows[gRules.contestCount] = BUILTIN_CONTESTS[0];
    std::strcpy(gRules.rows[gRules.contestCount].name, "Oma kisa");
    ++gRules.contestCount;
    EXPECT_TRUE(saveRules());
    EXPECT_FALSE(dialogProbeSawError());
    std::vector<uint8_t> b = files_test::readBytes("OMAT.RUL");
    ASSERT_EQ(b.size(), 17u * 74);
    EXPECT_EQ(0, std::memcmp(b.data() + 16 * 74, "Oma kisa\0", 9));
    EXPECT_EQ(entries(), std::vector<std::string>{"OMAT.RUL"});

    resetRules();
    testing::internal::CaptureStdout();
    ASSERT_EQ(readRuleFile("OMAT"), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(gRules.contestCount, 17);
    EXPECT_EQ(gRules.rows[NULL_CONTEST_INDEX].band1, 0);
}

TEST_F(RuleFileSave, FailureIsReportedAndTheTableKept) {
    // A directory holding the target name makes the save fail whatever rights the user has.
    std::filesystem::create_directory("GENERAL.RUL");
    EXPECT_FALSE(saveRules());
    EXPECT_TRUE(dialogProbeSawError("S\x84\x84nt\x94tiedoston talletus ei onnistu!"));
    EXPECT_EQ(gRules.contestCount, 16);
    EXPECT_TRUE(std::filesystem::is_directory("GENERAL.RUL"));
}

TEST_F(RuleFileSave, KeepsTheModeAndReportsAFailedDirectorySync) {
    namespace fs = std::filesystem;
    const fs::perms privateMode = fs::perms::owner_read | fs::perms::owner_write;
    ASSERT_TRUE(saveRules());
    fs::permissions("GENERAL.RUL", privateMode);
    ASSERT_TRUE(saveRules());
    // The second save replaces an existing file, so the mode set in between must carry over.
    EXPECT_EQ(fs::status("GENERAL.RUL").permissions() & fs::perms::all, privateMode);

    setDirectorySyncFault(EIO);
    EXPECT_FALSE(saveRules());
    setDirectorySyncFault(0);
    EXPECT_TRUE(dialogProbeSawError("S\x84\x84nt\x94tiedoston talletus ei\nonnistunut t\x84ydellisesti!"));
}
