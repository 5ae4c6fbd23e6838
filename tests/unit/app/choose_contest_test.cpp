// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/choose_contest.h"
#include "files/files_test_support.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "platform/key_codes.h"
#include "rules/rule_file.h"
#include "ui/dialog_probe.h"

namespace {
// Drives the contest picker and the contest deletion with queued keys, then checks the returned
// index, the rule table, the rule file and the screens passed on the way. Keys must be queued
// before the call under test, which reads them while it runs. The dialog probe is started once the
// rules and the log are reset, and listRow and the dialogProbeSaw calls look at the screens it
// kept.
class ChooseContest : public files_test::FilesDirTest {
protected:
    void SetUp() override {
        FilesDirTest::SetUp();
        resetRules();
        resetLog(100);
        dialogProbeStart();
    }
    void TearDown() override {
        dialogProbeStop();
        FilesDirTest::TearDown();
    }
    // The list rows (the picker's interior, columns 42.., rows 5..12) as seen
    // at the first key read.
    static std::string listRow(int row) {
        // The probe keeps adding screens, so a test that opens a second picker must clear them
        // first or it reads the old list here.
        const std::string& screen = dialogProbeScreens().at(0);
        // A row takes 81 characters of the screen text, so list row 0 starts at 5 * 81 + 42 = 447
        // and list row 7 at 12 * 81 + 42 = 1014.
        std::string line = screen.substr(static_cast<size_t>(5 + row) * 81 + 42, 31);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    }
    static void down(int n) {
        for (int i = 0; i < n; ++i) queueTestKeys({KEY_DOWN});
    }
};
}  // namespace

// A plain byte comparison would put "KILPA B" before "kilpa", since K has a lower code than k.
// Three Downs pass the three names and reach "<NULL>".
TEST_F(ChooseContest, SortedByNameIgnoringCaseWithNullLast) {
    gRules.contestCount = 3;
    std::strcpy(gRules.rows[0].name, "kilpa");
    std::strcpy(gRules.rows[1].name, "Alku");
    std::strcpy(gRules.rows[2].name, "KILPA B");
    down(3);
    queueTestKeys({KEY_ENTER});
    EXPECT_EQ(chooseContest(1, 1), NULL_CONTEST_INDEX);
    EXPECT_TRUE(dialogProbeSawText("Valitse s\x84\x84nn\x94t"));
    EXPECT_EQ(listRow(0), "Alku");
    EXPECT_EQ(listRow(1), "kilpa");
    EXPECT_EQ(listRow(2), "KILPA B");
    EXPECT_EQ(listRow(3), "<NULL>");
    EXPECT_EQ(listRow(4), "");

    dialogProbeScreens().clear();
    queueTestKeys({KEY_ENTER});
    // The result is the index in the rule table, not the list position: list row 0 is table row 1.
    // With a first argument of 1, selectedContest stays as it was.
    EXPECT_EQ(chooseContest(1, 0), 1);  // "Alku"
    EXPECT_EQ(listRow(3), "");          // no "<NULL>"
    EXPECT_EQ(gRules.selectedContest, -1);
}

TEST_F(ChooseContest, BuiltinsInNameOrder) {
    queueTestKeys({KEY_ESC});
    EXPECT_EQ(chooseContest(1, 1), 255);
    EXPECT_EQ(listRow(0), "International (sarjanumero)");
    EXPECT_EQ(listRow(1), "International (zone)");
    EXPECT_EQ(listRow(2), "Kakkosten Joulukilpailu");
    EXPECT_EQ(listRow(7), "Nelosten Kes\x84rys\x84ys");
}

// With a first argument of 0 the choice is stored in selectedContest and the result is 0. Esc
// gives 255 and keeps the earlier selection.
TEST_F(ChooseContest, SelectingAsksTheOwnGroup) {
    gRules.selectedContest = 2;
    down(3);  // International x2, Kakkosten, Kalakukkokilpailu (row 5)
    queueTestKeys({KEY_ENTER});
    queueTestText("abcde\r");
    EXPECT_EQ(chooseContest(0, 1), 0);
    EXPECT_EQ(gRules.selectedContest, 5);
    EXPECT_STREQ(gLog.ownGroups[0], "ABCDE");
    EXPECT_EQ(testKeysLeft(), 0);

    queueTestKeys({KEY_ESC});
    EXPECT_EQ(chooseContest(0, 1), 255);
    EXPECT_EQ(gRules.selectedContest, 5);
}

TEST_F(ChooseContest, NullWithAFullTableSkipsTheOwnGroupDialog) {
    for (int i = 16; i < 31; ++i) {
        gRules.rows[i] = BUILTIN_CONTESTS[0];
        std::snprintf(gRules.rows[i].name, 32, "Z%02d", i);
    }
    gRules.contestCount = 31;
    queueTestKeys({KEY_END, KEY_ENTER});
    EXPECT_EQ(chooseContest(0, 1), 0);
    EXPECT_EQ(gRules.selectedContest, NULL_CONTEST_INDEX);
    EXPECT_FALSE(dialogProbeSawText("Ryhm\x84t"));
}

TEST_F(ChooseContest, DeleteKeepsTheSelectedContest) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(readRuleFile(nullptr), 0);
    testing::internal::GetCapturedStdout();
    gRules.selectedContest = 5;  // Kalakukkokilpailu
    down(2);                     // Kakkosten Joulukilpailu, row 4
    // 'e' declines the question, so all 16 contests stay; 'k' further down confirms it.
    queueTestKeys({KEY_ENTER, 'e'});
    deleteContest();
    EXPECT_EQ(gRules.contestCount, 16);
    EXPECT_TRUE(dialogProbeSawText("Oletko varma, ett\x84 haluat poistaa kilpailun"));

    down(2);
    queueTestKeys({KEY_ENTER, 'k'});
    deleteContest();
    EXPECT_EQ(gRules.contestCount, 15);
    // Row 4 was removed ahead of the selected row 5, so the index must drop to 4 to keep naming
    // the same contest.
    EXPECT_EQ(gRules.selectedContest, 4);
    EXPECT_STREQ(currentRules().name, "Kalakukkokilpailu");
    // A contest takes 74 bytes in the file, so 15 * 74 = 1110 shows that the deletion was written.
    EXPECT_EQ(files_test::readBytes("GENERAL.RUL").size(), 15u * 74);

    dialogProbeScreens().clear();
    down(2);  // now Kalakukkokilpailu, the selected one
    queueTestKeys({KEY_ENTER, 'k', KEY_ENTER});
    deleteContest();
    EXPECT_EQ(gRules.contestCount, 15);
    EXPECT_TRUE(dialogProbeSawError("Et voi poistaa t\x84ll\x84 hetkell\x84 valittuna\nolevia s\x84\x84nt\x94j\x84!"));
}

// The null index is no table row, so it must not be lowered by one as an ordinary selection is
// when an earlier row goes.
TEST_F(ChooseContest, DeleteWithNullSelectedKeepsNull) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(readRuleFile(nullptr), 0);
    testing::internal::GetCapturedStdout();
    gRules.selectedContest = NULL_CONTEST_INDEX;
    queueTestKeys({KEY_ENTER, 'k'});
    deleteContest();
    EXPECT_EQ(gRules.contestCount, 15);
    EXPECT_EQ(gRules.selectedContest, NULL_CONTEST_INDEX);
}

// An empty rule file would end the next start with error 31, so the last
// contest of the table stays even when "<NULL>" is selected.
TEST_F(ChooseContest, DeleteNeverEmptiesTheTable) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(readRuleFile(nullptr), 0);
    testing::internal::GetCapturedStdout();
    gRules.contestCount = 2;
    ASSERT_TRUE(saveRules());
    gRules.selectedContest = NULL_CONTEST_INDEX;
    queueTestKeys({KEY_ENTER, 'k'});
    deleteContest();
    ASSERT_EQ(gRules.contestCount, 1);

    queueTestKeys({KEY_ENTER, 'k', KEY_ENTER});
    deleteContest();
    EXPECT_EQ(gRules.contestCount, 1);
    EXPECT_TRUE(dialogProbeSawError("Ainoita s\x84\x84nt\x94j\x84 ei voi poistaa!"));
    EXPECT_EQ(files_test::readBytes("GENERAL.RUL").size(), 74u);
    EXPECT_EQ(testKeysLeft(), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(readRuleFile(nullptr), 0);
    testing::internal::GetCapturedStdout();
}
