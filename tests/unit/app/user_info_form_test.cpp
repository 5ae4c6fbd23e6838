// SPDX-License-Identifier: GPL-3.0-or-later
// The user-information form: the working copy, the two-digit contest year,
// and what acceptance changes (UserInfo, contest date and mode, the config
// file, the log's modified flag).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/user_info_form.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "ui/form.h"
#include "ui/forms_test_util.h"
#include "ui/screen.h"

namespace {

// The form reads its keys from a queue, so a test queues the whole dialogue first, then calls
// userInfoForm() and looks at the globals it left behind. The known start is 14 February, stored
// year 126, mode 0.
class UserInfoForm : public ::testing::Test {
protected:
    ScratchDirectory dir;
    void SetUp() override {
        resetVideo();
        resetScreen();
        resetSettings();
        resetLog(16);
        resetForm();
        useTestKeys(true);
        useRecordingSound(true);
        // Insert mode is fixed because the typed digits and texts are meant to land on fields that
        // are already filled.
        gScreen.insertMode = 0;
        gLog.contestDay = 14;
        gLog.contestMonth = 2;
        gLog.contestYear = 126;
        gLog.contestMode = 0;
        std::strcpy(gUserInfo.ownCall, "OH1AA");
        std::strcpy(gUserInfo.operatorName, "Matti");
    }
    void TearDown() override {
        useTestKeys(false);
        useRecordingSound(false);
    }
    // The name is relative, so this asks about the current directory; a file left there by another
    // test would spoil the checks.
    static bool configWritten() { return std::filesystem::exists("KARVELO.CFG"); }
};

// No key moves the cursor before the digits, so a changed day proves that the form opens on that
// field.
TEST_F(UserInfoForm, OpensOnTheDayOfTheContestDate) {
    queueTestKeys({'2', '7', KEY_ENTER});
    userInfoForm();
    EXPECT_EQ(gLog.contestDay, 27);
    EXPECT_EQ(gLog.contestMonth, 2);
    EXPECT_EQ(gLog.contestYear, 126);  // shown as 26, read back as 2026
    EXPECT_TRUE(gLog.logModified);
    EXPECT_TRUE(configWritten());
    EXPECT_EQ(gScreen.windowDepth, 0);
}

// The stored year counts from 1900. Typed 80 to 99 is kept as it is, and 00 to 79 gets 100 added,
// so the cases sit on both sides of the border: 79 becomes 179, 80 stays 80.
struct YearCase {
    const char* typed;
    int contestYear;
};

class UserInfoFormYear : public UserInfoForm, public ::testing::WithParamInterface<YearCase> {};

TEST_P(UserInfoFormYear, TwoDigitYearMapsToTheStoredYear) {
    const YearCase& c = GetParam();
    // Two Tabs lead from the day over the month to the year.
    queueTestKeys({KEY_TAB, KEY_TAB});
    queueTestText(c.typed);
    queueTestKeys({KEY_ENTER});
    userInfoForm();
    EXPECT_EQ(gLog.contestYear, c.contestYear);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserInfoFormYear,
                         ::testing::Values(YearCase{"00", 100}, YearCase{"26", 126}, YearCase{"79", 179},
                                           YearCase{"80", 80}, YearCase{"92", 92}, YearCase{"99", 99}));

TEST(UserInfoFormYears, ShownYearIsTheLastTwoDigits) {
    EXPECT_EQ(shownContestYear(92), 92);
    EXPECT_EQ(shownContestYear(126), 26);
    EXPECT_EQ(shownContestYear(100), 0);
    // Going to two digits and back restores the years 80 to 179, the hundred that two digits can
    // tell apart: 179 is shown as 79 and comes back as 179.
    EXPECT_EQ(contestYearFromTwoDigits(shownContestYear(92)), 92);
    EXPECT_EQ(contestYearFromTwoDigits(shownContestYear(179)), 179);
}

TEST_F(UserInfoForm, OldLogYearIsKeptWhenAccepted) {
    gLog.contestYear = 92;
    queueTestKeys({KEY_ENTER});
    userInfoForm();
    EXPECT_EQ(gLog.contestYear, 92);
}

TEST_F(UserInfoForm, MonthAndYearAreChecked) {
    // Month 13 is refused at the first Enter and the second one closes the error box. The cursor
    // is still on the month, so 12 replaces the bad value and the third Enter accepts the form.
    queueTestKeys({KEY_TAB, '1', '3', KEY_ENTER, KEY_ENTER /* error box */, '1', '2', KEY_ENTER});
    userInfoForm();
    EXPECT_EQ(gLog.contestMonth, 12);
}

TEST_F(UserInfoForm, AcceptCopiesTheFieldsBack) {
    // From the day: Up four times to the call, then down to the mode.
    queueTestKeys({KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_HOME});
    // The five blanks pad the call to the 11 cells of its field, so nothing of the old call
    // remains. It is stored in capitals and without the blanks.
    queueTestText("oh2xyz     ");
    // Seven steps down lead from the call, field 1 of the table, to the mode, field 8, where Space
    // switches it from 0 to 1. Three more reach the power, field 11.
    queueTestKeys({KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_SPACE});
    queueTestKeys({KEY_DOWN, KEY_DOWN, KEY_DOWN});
    queueTestText("100");
    queueTestKeys({KEY_ENTER});
    userInfoForm();
    EXPECT_STREQ(gUserInfo.ownCall, "OH2XYZ");
    EXPECT_STREQ(gUserInfo.operatorName, "Matti");
    EXPECT_EQ(gLog.contestMode, 1);  // SSB
    EXPECT_EQ(gUserInfo.powerWatts, 100);
    EXPECT_TRUE(configWritten());
}

TEST_F(UserInfoForm, EscLeavesEverythingAsItWas) {
    UserInfo before = gUserInfo;
    // Fields left with Tab are written into the working copy only.
    queueTestKeys({'0', '1', KEY_TAB, '0', '3', KEY_TAB, KEY_TAB, KEY_SPACE, KEY_TAB, 'X', KEY_TAB, KEY_ESC});
    userInfoForm();
    // Comparing the raw bytes covers the whole structure, including any field added later.
    EXPECT_EQ(std::memcmp(&before, &gUserInfo, sizeof before), 0);
    EXPECT_EQ(gLog.contestDay, 14);
    EXPECT_EQ(gLog.contestMonth, 2);
    EXPECT_EQ(gLog.contestMode, 0);
    EXPECT_FALSE(gLog.logModified);
    EXPECT_FALSE(configWritten());
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(UserInfoForm, FieldsStandWhereTheTableSays) {
    // The form stays readable after it ends only through its field table.
    queueTestKeys({KEY_ESC});
    userInfoForm();
    const FormTable& t = gForm.table;
    // This must stop the test on a mismatch, since the loop below reads 16 entries.
    ASSERT_EQ(t.count, 16);
    // The order matters as much as the places: the other tests count their Tab, Up and Down keys
    // by it, so a field inserted here shifts their key sequences. The day, month and year are
    // entries 5 to 7.
    const struct { int x, y, cells; char type; } expected[16] = {
        {10, 1, 31, 'S'}, {51, 1, 11, 's'}, {10, 3, 31, 'S'}, {10, 4, 31, 'S'}, {10, 5, 31, 'S'},
        {24, 8, 2, 'N'},  {27, 8, 2, 'N'},  {30, 8, 2, 'N'},  {48, 8, 3, 'm'},  {24, 10, 31, 'S'},
        {15, 14, 62, 'S'}, {15, 15, 4, 'N'}, {15, 16, 57, 'S'}, {15, 17, 57, 'S'}, {15, 18, 57, 'S'},
        {15, 19, 57, 'S'},
    };
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(t.fields[i].x, expected[i].x) << i;
        EXPECT_EQ(t.fields[i].y, expected[i].y) << i;
        EXPECT_EQ(formFieldCells(t.fields[i]), expected[i].cells) << i;
        EXPECT_EQ(t.fields[i].type, expected[i].type) << i;
    }
}

}  // namespace
