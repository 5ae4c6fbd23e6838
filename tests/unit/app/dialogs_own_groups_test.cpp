// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "platform/cp437.h"
#include "ui/ui_test_support.h"

namespace {

// Tests the dialog that asks for the operator's own groups and own number, with the contest rules
// in table row 0 deciding which prompts appear. SetUp fills that row with a three-period contest
// that asks for everything, and the tests then change single rules through rules(). Keys are
// queued first, askOwnGroups reads them, and the answers are checked in gLog and the prompts in
// the screens saved at the key reads.
class OwnGroups : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetRules();
        resetLog(20);
        ContestRules& r = gRules.rows[0];
        r = newContestRules();
        r.periodCount = 3;
        r.groupType = 1;
        r.groupLength = 5;
        r.messageContent = 3;
        r.numberType = 0;
        r.extraOption = 0;
        gRules.selectedContest = 0;
    }
    static ContestRules& rules() { return gRules.rows[0]; }
    void keys(const char* text) { queueTestText(text); }
    // Interior (column, row) of the dialog as screen text at the last key read.
    std::string lastSeen(int column, int row, int n) {
        // The window's corner is at (5, 3), so its interior starts at (6, 4). At least one key
        // must have been read, or size() - 1 wraps round.
        return seenText(screensAtKeyReads().size() - 1, 6 + column, 4 + row, n);
    }
};

TEST_F(OwnGroups, PerPeriodGroupsThenMunicipalityNumber) {
    keys("abc\r");
    queueTestKeys({KEY_ESC});  // Esc asks period 2 again
    keys("xy\rq\r123\r");
    askOwnGroups();
    EXPECT_EQ(testKeysLeft(), 0);
    EXPECT_STREQ(gLog.ownGroups[0], "ABC");
    EXPECT_STREQ(gLog.ownGroups[1], "XY");
    EXPECT_STREQ(gLog.ownGroups[2], "Q");
    EXPECT_EQ(gLog.ownNumber, 123);

    // Window at (5, 3), interior 56 x 8, titled; prompts on rows 1-3, number on row 5.
    EXPECT_EQ(seen(0, 5, 3).ch, 201);
    // The right edge is 5 + 56 + 1 = 62 and the bottom edge 3 + 8 + 1 = 12.
    EXPECT_EQ(seen(0, 62, 12).ch, 188);
    EXPECT_EQ(seenText(0, 31, 3, 6), "Ryhmät"_cp);
    EXPECT_EQ(lastSeen(1, 1, 23), "Ryhmä jaksolle #1: abc "_cp);  // shown as typed
    EXPECT_EQ(lastSeen(1, 2, 22), "Ryhmä jaksolle #2: xy "_cp);
    EXPECT_EQ(lastSeen(1, 3, 21), "Ryhmä jaksolle #3: q "_cp);
    EXPECT_EQ(lastSeen(1, 5, 15), "Kuntanumerosi: ");
    // The prompt starts at interior column 1 and is 15 characters long, so the entry begins at
    // column 16; three typed digits put the cursor 3 further.
    EXPECT_EQ(screensAtKeyReads().back().cursorX, 6 + 16 + 3);
    EXPECT_EQ(screensAtKeyReads().back().cursorY, 4 + 5);
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_EQ(gScreen.attrDepth, 0);
}

TEST_F(OwnGroups, PromptsAndRowsByRules) {
    struct Case {
        int messageContent, groupType, numberType, extraOption, groupLength;
        const char* typed;
        const char* group;   // entry 0 afterwards
        int number;
        const char* prompt;  // the last prompt shown
        int promptRow;
    } cases[] = {
        {3, 2, 0, 0, 5, "oh\r99\r", "OH", 99, "Kuntanumerosi: ", 3},
        {3, 0, 2, 0, 2, "\x84z\r4a\r", "\x8EZ", 4, "Ensimmäinen numerosi: ", 3},
        {2, 0, 0, 0, 5, "k\r", "K", -1, "Oma ryhmäsi, jonka annat ensimmäisenä: ", 1},
        {2, 2, 1, 0, 5, "k\r", "K", -1, "Oma ryhmäsi: ", 1},
        {1, 1, 0, 0, 5, "12\r", "", 12, "Kuntanumerosi: ", 1},   // groupType 1, no group asked
        {3, 2, 0, 1, 5, "\r", "", 0, "Kuntanumerosi: ", 3},     // extraOption 1: no group; empty gives 0
        {3, 1, 0, 2, 5, "7\r", "", 7, "Kuntanumerosi: ", 1},
    };
    // A number prompt stands two rows below the last group row: row 3 after a single group row,
    // even where extraOption 1 leaves that group unasked. Without a group row it is on row 1.
    for (const Case& c : cases) {
        resetLog(20);
        // -1 tells a number that was never asked from an empty answer, which stores 0.
        gLog.ownNumber = -1;
        screensAtKeyReads().clear();
        rules().messageContent = static_cast<int16_t>(c.messageContent);
        rules().groupType = static_cast<int16_t>(c.groupType);
        rules().numberType = static_cast<int16_t>(c.numberType);
        rules().extraOption = static_cast<int16_t>(c.extraOption);
        rules().groupLength = static_cast<int16_t>(c.groupLength);
        keys(c.typed);
        askOwnGroups();
        EXPECT_EQ(testKeysLeft(), 0) << c.prompt;
        EXPECT_STREQ(gLog.ownGroups[0], c.group) << c.prompt;
        EXPECT_EQ(gLog.ownNumber, c.number) << c.prompt;
        std::string prompt = utf8ToCp437(c.prompt);
        EXPECT_EQ(lastSeen(1, c.promptRow, static_cast<int>(prompt.size())), prompt) << c.prompt;
    }
}

TEST_F(OwnGroups, NothingToAskForSerialNumbersWithoutGroup) {
    rules().messageContent = 1;
    rules().numberType = 1;
    askOwnGroups();
    EXPECT_TRUE(screensAtKeyReads().empty());
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(OwnGroups, EscAsksTheNumberAgain) {
    rules().messageContent = 1;
    queueTestKeys({KEY_ESC, KEY_ESC});
    keys("55\r");
    askOwnGroups();
    EXPECT_EQ(gLog.ownNumber, 55);
    // Five key reads: two Escs, two digits and Enter.
    EXPECT_EQ(screensAtKeyReads().size(), 5u);
}

// The length 40 is held to 5 characters and the 30 periods to 8 entries. Eight typed lines are
// enough to use up all the keys, which shows that no ninth group is asked.
TEST_F(OwnGroups, DamagedRuleValuesStayInsideTheEntries) {
    rules().groupLength = 40;
    rules().periodCount = 30;
    rules().messageContent = 2;
    for (int i = 0; i < 8; ++i) keys("abcdefgh\r");
    askOwnGroups();
    EXPECT_EQ(testKeysLeft(), 0);
    for (int i = 0; i < 8; ++i) EXPECT_STREQ(gLog.ownGroups[i], "ABCDE");
}

}  // namespace
