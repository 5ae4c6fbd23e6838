// SPDX-License-Identifier: GPL-3.0-or-later
// The entry editor driven through the main loop: typing, autotab, storing,
// the dupe line, cut numbers, the clock and the per-period group.
#include "app/editor_test_support.h"

#include "app/editor_result.h"
#include "app/entry_editor_fields.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "ui/status_message.h"

#include <vector>

namespace {
// Adds nothing to EditorTest but a suite name of its own. SetUp stays callable from a test body,
// and several tests below call it again to start a second case on fresh state.
class EntryEditorTest : public EditorTest {};

// Only "2ABC" of the call is typed, yet OH2ABC is stored: the prefix already stands in the field.
// Once the call is complete, the digit 1 moves on to the received number, which ends as 123
// without a Tab.
TEST_F(EntryEditorTest, DigitsAfterACompleteCallLandInTheReceivedNumber) {
    queueTestText("2ABC123");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    const QsoRecord& r = recordAt(0);
    EXPECT_STREQ(r.call, "OH2ABC");
    EXPECT_EQ(r.numberRcvd, 123);
    // One step must use up the whole queue. A key left over would mean that the row was left
    // before ENTER.
    EXPECT_EQ(testKeysLeft(), 0);
}

// The first step ends with ENTER, which stores row 0 and opens row 1. The second runs in the new
// row, so its serial, the cursor row and the waiting flag can be checked there.
TEST_F(EntryEditorTest, EnterStoresScoresAndOpensTheNextSerial) {
    queueTestText("2ABC5");
    queueTestKeys({KEY_ENTER, KEY_CTRL_PGDN});  // Ctrl-PgDn stays on the new last row
    runMainLoopSteps(2);
    ASSERT_EQ(gLog.count, 2);
    EXPECT_EQ(recordAt(0).numberSent, 1);
    EXPECT_TRUE(recordAt(0).flags & FLAG_COUNTED);
    EXPECT_EQ(recordAt(1).numberSent, 2);
    EXPECT_EQ(gMainLoop.current, 1);
    EXPECT_EQ(gMainLoop.cursorRow, 1);
    // The new row waits for the next contact and is not one yet.
    EXPECT_TRUE(gLog.lastRowWaiting);
    // gLog.count includes the waiting row and contactCount() does not, so they differ here: 2
    // against 1.
    EXPECT_EQ(contactCount(), 1);
    EXPECT_EQ(logRowText(0).substr(6, 10), "OH2ABC    ");
}

// The 600 Hz tone is the refusal. The count stays 1 and the current row stays 0, so ENTER on a row
// without input must not open a second one.
TEST_F(EntryEditorTest, EnterOnAnUntouchedRecordOnlyBeeps) {
    queueTestKeys({KEY_ENTER, KEY_DOWN, KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_TRUE(heard(600));
    EXPECT_EQ(gLog.count, 1);
    EXPECT_EQ(gMainLoop.current, 0);
}

// The stored contact is at 12:00, the time SetUp gives the clock, so the new row falls in the same
// period. The three steps are the jump to the last contact, ENTER to the new row, and the dupe
// itself.
TEST_F(EntryEditorTest, SecondContactInTheSamePeriodAndBandIsADupe) {
    addContact("OH2ABC", 80, 12 * 60);
    // Ctrl-PgDn to the last contact, ENTER to the new row, then the dupe.
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER});
    queueTestText("2ABC");
    queueTestKeys({KEY_TAB});
    queueTestText("7");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(3);
    EXPECT_EQ(dupeLine().substr(18, 15), "*** D U P E ***");
    EXPECT_TRUE(heard(900));
    EXPECT_TRUE(recordAt(1).flags & FLAG_DUPE);
    // Column 54 of the log row holds the mark that goes with FLAG_DUPE.
    EXPECT_EQ(logRowText(1)[54], 'D');
}

// After the slash the call is incomplete again, so 6 still belongs to it. "OH2ABC/6" is complete,
// so the next digit, 7, goes to the received number. The patterns tested below decide this.
TEST_F(EntryEditorTest, SlashAndDigitStayInTheCall) {
    queueTestText("2ABC/67");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_STREQ(recordAt(0).call, "OH2ABC/6");
    EXPECT_EQ(recordAt(0).numberRcvd, 7);
}

// These patterns decide when a typed digit leaves the call field. A trailing slash means that more
// must follow, while a call may carry more than one slash part. A one-letter prefix or two digits
// in the middle does not make a complete call here.
TEST(CompleteCall, Patterns) {
    EXPECT_TRUE(isCompleteCall("OH2ABC"));
    EXPECT_TRUE(isCompleteCall("OH2A"));
    EXPECT_FALSE(isCompleteCall("OH2"));
    EXPECT_FALSE(isCompleteCall("OH2ABC/"));
    EXPECT_TRUE(isCompleteCall("OH2ABC/6"));
    EXPECT_TRUE(isCompleteCall("OH2ABC/MM"));
    EXPECT_FALSE(isCompleteCall("OH2ABC/M/"));
    EXPECT_TRUE(isCompleteCall("OH2ABC/M/P"));
    EXPECT_FALSE(isCompleteCall("OG50A"));
    EXPECT_FALSE(isCompleteCall("O2ABC"));
}

// The text is decoded in place, hence arrays and not pointers to literals. A, B, D, N, O, T, U and
// V become 1, 7, 8, 9, 0, 0, 2 and 3. X has no digit and stays as it is.
TEST_F(EntryEditorTest, CutNumbersAndWdt) {
    char text[] = "5NN";
    decodeCutNumber(text);
    EXPECT_STREQ(text, "599");
    char all[] = "ABDNOTUVX";
    decodeCutNumber(all);
    EXPECT_STREQ(all, "17890023X");
}

TEST_F(EntryEditorTest, CutNumberInTheReceivedNumberIsStoredDecoded) {
    // With autotab on, a letter typed in the received number moves on to the next field, so the N
    // of "5NN" would never reach this one.
    gSettings.autoTab = 0;
    queueTestText("2ABC");
    queueTestKeys({KEY_TAB});
    queueTestText("5NN");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).numberRcvd, 599);
    EXPECT_EQ(logRowText(0).substr(37, 3), "599");
}

// T decodes to 0, but "TTT" is stored as NO_NUMBER and not as the number zero. With the two-digit
// serial, "TT" is a real 0, so the two results must stay distinct.
TEST_F(EntryEditorTest, TttIsNoNumberExceptForTheTwoDigitSerial) {
    gSettings.autoTab = 0;
    queueTestText("2ABC");
    queueTestKeys({KEY_TAB});
    queueTestText("TTT");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).numberRcvd, NO_NUMBER);

    // The second case needs an empty log and the built-in rules again. SetUp also resets the
    // settings, so autotab has to be turned off once more.
    SetUp();
    gSettings.autoTab = 0;
    customContest().numberType = 2;
    queueTestText("2ABC");
    queueTestKeys({KEY_TAB});
    queueTestText("TT");  // two cells: the second moves on
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).numberRcvd, 0);
}

// The record keeps the received number as an integer, so the letters cannot be stored. WDT_NUMBER
// stands for them, and the row must turn that value back into "WDT" when it is drawn.
TEST_F(EntryEditorTest, WdtIsStoredAsItsNumberAndShownBack) {
    gSettings.autoTab = 0;
    customContest().extraOption = 1;
    queueTestText("2ABC");
    queueTestKeys({KEY_TAB});
    queueTestText("WDT");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).numberRcvd, WDT_NUMBER);
    EXPECT_EQ(logRowText(0).substr(37, 3), "WDT");
}

// X cannot be part of the number, so it ends the number at 12 and becomes the first character of
// the received group instead of being lost.
TEST_F(EntryEditorTest, LetterInTheReceivedNumberTabsOnWithAutoTab) {
    gSettings.autoTab = 1;
    queueTestText("2ABC12X");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).numberRcvd, 12);
    EXPECT_EQ(recordAt(0).groupRcvd[0], 'X');
}

// Two 60-minute periods alternate, and the even hour is period 0. 11:59 lies in period 1 with
// group BBB, and 12:00 in period 0 with group AAA. A row already waiting must take the new group,
// not keep the one it was made with.
TEST_F(EntryEditorTest, PeriodBoundaryChangesTheWaitingRowsSentGroup) {
    ContestRules& rules = customContest();
    rules.groupType = 1;
    rules.startHourOdd = 0;
    rules.periodMinutes = 60;
    rules.periodCount = 2;
    std::strcpy(gLog.ownGroups[0], "AAA");
    std::strcpy(gLog.ownGroups[1], "BBB");
    // The clock must be set before initNewRecord, which picks the sent group by the current
    // period.
    setProgramTimeOfDay(11, 59, 0, 0);
    gLog.count = 1;
    initNewRecord(0);
    gLog.lastRowWaiting = true;
    ASSERT_EQ(std::string(recordAt(0).groupSent).substr(0, 3), "BBB");
    setProgramTimeOfDay(12, 0, 0, 0);
    queueTestText("2ABC");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_TRUE(heard(2000));
    EXPECT_EQ(gLog.currentPeriod, 0);
    EXPECT_EQ(std::string(recordAt(0).groupSent).substr(0, 3), "AAA");
    EXPECT_EQ(recordAt(0).time, 12 * 60);
}

// The row is made at 11:58 and the clock then moves to 12:03 before a key is typed. Both the
// record and the time shown in the row must have followed it.
TEST_F(EntryEditorTest, TimeFollowsTheClockUntilTheFirstCharacter) {
    setProgramTimeOfDay(11, 58, 0, 0);
    gLog.count = 1;
    initNewRecord(0);
    gLog.lastRowWaiting = true;
    setProgramTimeOfDay(12, 3, 0, 0);
    queueTestText("2ABC");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).time, 12 * 60 + 3);
    EXPECT_EQ(logRowText(0).substr(1, 4), "1203");
}

// A single digit replaces the last digit of the repeated time and means the next such minute.
// After 12:38 a minute ending in 1 is 12:41, not 12:31. The cursor then moves to the call, where
// "2ABC" lands.
TEST_F(EntryEditorTest, AcTimeCarryPastTheTensOfMinutes) {
    addContact("OH1AA", 80, 12 * 60 + 38);
    gLog.entryMode = ENTRY_AC;
    // The new record repeats 12:38; the time is the first Tab stop in AC mode.
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER});
    queueTestText("1");
    queueTestText("2ABC");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(3);
    EXPECT_EQ(recordAt(1).time, 12 * 60 + 41);
    EXPECT_STREQ(recordAt(1).call, "OH2ABC");
}

// The same carry across the hour: from 12:58 the digit 2 gives 13:02, so the minutes wrap and the
// hour goes up.
TEST_F(EntryEditorTest, AcTimeCarryIntoTheNextHour) {
    addContact("OH1AA", 80, 12 * 60 + 58);
    gLog.entryMode = ENTRY_AC;
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER});
    queueTestText("2");
    queueTestText("2ABC");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(3);
    EXPECT_EQ(recordAt(1).time, 13 * 60 + 2);
}

// The time field in AC mode, where the time is read back from the row: a
// probe key (ESC, which goes to the CW keys) looks at the edit in the middle.
struct TimeProbe {
    int field;
    int editIndex;
    // The time in the record itself. It can differ from shownTime, since digits typed into the row
    // are not written to the record until the row is accepted.
    uint16_t recordTime;
    std::string shownTime;
};
// The hook lambdas in SetUp capture nothing, so they leave what they see in these globals, and
// SetUp clears them for the next case.
std::vector<TimeProbe> gProbes;
int gMenusOpened = 0;

class TimeFieldTest : public EntryEditorTest {
protected:
    void SetUp() override {
        // This has to come first: the base SetUp resets the hooks, the settings and the screen
        // state, and would wipe out what is set below.
        EntryEditorTest::SetUp();
        gProbes.clear();
        gMenusOpened = 0;
        // Typing overwrites, so four digits typed from the first cell replace the old time instead
        // of pushing it to the right.
        gScreen.insertMode = 0;
        // A space must arrive in the field as a character, so that the tests can see it refused
        // there.
        gSettings.spaceJumpsToReceived = 0;
        gEditorHooks.cwKey = [](int key) {
            if (key != KEY_ESC) return;
            // gEditor.row is a screen row, while logRowText() counts from the top of the log
            // window and adds FIRST_LOG_ROW itself.
            gProbes.push_back({currentField(), gLog.editIndex, recordAt(gLog.editIndex).time,
                               logRowText(gEditor.row - FIRST_LOG_ROW).substr(1, 4)});
        };
        // Counts the calls, so a test can show that F10 does not open the menu while the row holds
        // an invalid time.
        gEditorHooks.mainMenu = [] {
            ++gMenusOpened;
            return 0;
        };
    }
    // A contact at 15:50, as loaded: AC mode, the cursor in its time field.
    void loadedContact() {
        addContact("OH2ABC", 80, 15 * 60 + 50);
        gLog.entryMode = ENTRY_AC;
    }
    // Counts the 600 Hz tones, where heard() tells only whether there was one. The comparison adds
    // 0 or 1, and the list starts empty because SetUp clears it.
    static int refusals() {
        int n = 0;
        for (const ToneEvent& t : recordedTones()) n += t.hz == 600;
        return n;
    }
};

// The text is 48 characters long, which is why the message row is read 48 cells wide below.
constexpr const char* TIME_REFUSED = "Virheellinen aika! Tunnit 00-23, minuutit 00-59.";

// Four keys are refused at the field's entry position and two more from its first cell, six in
// all. A refused key must neither change the shown time nor move the cursor to another field.
TEST_F(TimeFieldTest, OnlyDigitsGoIntoTheTimeField) {
    loadedContact();
    queueTestKeys({'O', 'H', ' ', '-', KEY_ESC, KEY_HOME, 'x', ':', KEY_ESC, KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(refusals(), 6);
    ASSERT_EQ(gProbes.size(), 2u);
    for (const TimeProbe& p : gProbes) {
        EXPECT_EQ(p.field, FIELD_TIME);
        EXPECT_EQ(p.shownTime, "1550");
    }
    EXPECT_EQ(recordAt(0).time, 15 * 60 + 50);
    EXPECT_STREQ(recordAt(0).call, "OH2ABC");
    EXPECT_EQ(gMainLoop.current, 1);  // the unchanged row was left as it was
}

// A refused letter must not count as the first character typed. If it did, the 1 would merely
// overwrite a digit and give 12:31 instead of carrying on to 12:41.
TEST_F(TimeFieldTest, TheFirstDigitAfterARefusedLetterStillCarriesTheTime) {
    addContact("OH1AA", 80, 12 * 60 + 38);
    gLog.entryMode = ENTRY_AC;
    queueTestKeys({'Q', '1', KEY_ESC, KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    ASSERT_EQ(gProbes.size(), 1u);
    EXPECT_EQ(gProbes[0].shownTime, "1241");
}

struct BadTime {
    const char* typed;
    int endKey;
};
// 2460 breaks both the hour and the minute limit, 1275 only the minutes. The keys are different
// ways to leave a row, and none of them may get past the check.
const BadTime BAD_TIMES[] = {
    {"2460", KEY_ENTER}, {"1275", KEY_ENTER}, {"2460", KEY_UP}, {"1275", KEY_DOWN},
    {"2460", KEY_CTRL_R}, {"1275", KEY_PGDN}, {"2460", KEY_F10}, {"9999", KEY_CTRL_N},
};

TEST_F(TimeFieldTest, ARowWithAnInvalidTimeIsRefusedWithTheReason) {
    for (const BadTime& c : BAD_TIMES) {
        SCOPED_TRACE(std::string(c.typed) + " then " + std::to_string(c.endKey));
        // Tones, probes and the menu count must start empty in each round, or a refusal heard in
        // an earlier case would satisfy the checks of a later one.
        SetUp();
        loadedContact();
        queueTestKeys({KEY_HOME});
        queueTestText(c.typed);
        // Tab takes the cursor further away from the time, so the first probe proves that the
        // refusal brought it back. The second ESC, after Left, is reached only if the step is
        // still editing the same row.
        queueTestKeys({KEY_TAB, c.endKey, KEY_ESC, KEY_LEFT, KEY_ESC, KEY_HOME});
        queueTestText("2359");
        queueTestKeys({KEY_ENTER});
        runMainLoopSteps(1);
        ASSERT_EQ(gProbes.size(), 2u);
        const TimeProbe& refused = gProbes[0];
        EXPECT_EQ(refused.field, FIELD_TIME);
        EXPECT_EQ(refused.editIndex, 0);
        EXPECT_EQ(refused.recordTime, 15 * 60 + 50);
        // The bad digits stay on screen to be corrected, while the record still holds 15:50.
        EXPECT_EQ(refused.shownTime, c.typed);
        EXPECT_TRUE(heard(600));
        EXPECT_EQ(gMenusOpened, 0);
        // 23:59 is a time: the row is stored with it.
        EXPECT_EQ(recordAt(0).time, 23 * 60 + 59);
        EXPECT_EQ(gLog.count, 2);
    }
}

// Keys go straight to handleEditorKey(), because the message row has to be read between two keys.
// The test therefore sets up the edited row, its snapshot and the screen itself.
TEST_F(TimeFieldTest, TheMessageRowSaysWhyUntilTheNextKey) {
    loadedContact();
    gLog.count = 1;
    gLog.editIndex = 0;
    gLog.editSnapshot = recordAt(0);
    showRow(0, recordAt(0));
    beginEdit(recordAt(0), EDIT_EXISTING);
    // A result of 0 means that the edit goes on. The int() casts give the braced list one element
    // type, which a range-for over such a list needs.
    for (int key : {KEY_HOME, int('2'), int('4'), int('6'), int('0'), KEY_TAB}) ASSERT_EQ(handleEditorKey(key), 0);
    ASSERT_EQ(handleEditorKey(KEY_ENTER), 0);
    EXPECT_EQ(screenText(STATUS_MESSAGE_ROW, 0, 48), TIME_REFUSED);
    EXPECT_EQ(currentField(), FIELD_TIME);
    EXPECT_EQ(recordAt(0).time, 15 * 60 + 50);
    // The cursor is on the first digit: Right stays in the row.
    ASSERT_EQ(handleEditorKey(KEY_RIGHT), 0);
    EXPECT_EQ(screenText(STATUS_MESSAGE_ROW, 0, 48), std::string(48, ' '));
    for (int key : {KEY_HOME, int('2'), int('3'), int('5'), int('9')}) ASSERT_EQ(handleEditorKey(key), 0);
    EXPECT_EQ(handleEditorKey(KEY_ENTER), RESULT_NEXT);
}

// Deleting the first digit of 1550 shifts the rest left and leaves "550 ". That must be refused,
// not read as a shorter time. 0000 is then accepted, so midnight is not mistaken for a missing
// time.
TEST_F(TimeFieldTest, ATimeLeftWithABlankIsRefusedToo) {
    loadedContact();
    queueTestKeys({KEY_HOME, KEY_DEL, KEY_ENTER, KEY_ESC, KEY_HOME});
    queueTestText("0000");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    ASSERT_EQ(gProbes.size(), 1u);
    EXPECT_EQ(gProbes[0].shownTime, "550 ");
    EXPECT_EQ(gProbes[0].field, FIELD_TIME);
    EXPECT_EQ(recordAt(0).time, 0);
}

// The bad time fills its four cells and the cursor runs on into the call, so "2BB" is typed before
// ENTER is refused. The call must survive the refusal and be stored with the corrected time.
TEST_F(TimeFieldTest, TheNewRowWithAnInvalidTimeIsNotStored) {
    loadedContact();
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER});  // to the new row, which repeats 15:50
    queueTestKeys({KEY_HOME});
    queueTestText("1275");
    queueTestText("2BB");
    queueTestKeys({KEY_ENTER, KEY_ESC, KEY_HOME});
    queueTestText("2359");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(3);
    ASSERT_EQ(gProbes.size(), 1u);
    EXPECT_EQ(gProbes[0].field, FIELD_TIME);
    EXPECT_EQ(gProbes[0].recordTime, 15 * 60 + 50);
    EXPECT_EQ(contactCount(), 2);
    EXPECT_STREQ(recordAt(1).call, "OH2BB");
    EXPECT_EQ(recordAt(1).time, 23 * 60 + 59);
}

// After a refusal the cursor stands on the time's first digit: the four
// digits typed at once replace the time and do not run on into the call.
TEST_F(TimeFieldTest, AfterARefusalFourDigitsReplaceTheWholeTime) {
    loadedContact();
    queueTestKeys({KEY_HOME});
    queueTestText("9250");
    queueTestKeys({KEY_ENTER, KEY_ESC});
    queueTestText("0330");
    queueTestKeys({KEY_ESC, KEY_ENTER});
    runMainLoopSteps(1);
    ASSERT_EQ(gProbes.size(), 2u);
    EXPECT_EQ(gProbes[0].shownTime, "9250");
    EXPECT_EQ(gProbes[1].shownTime, "0330");
    // The fourth digit moves the cursor on to the call by itself, and ENTER then finds nothing
    // typed there.
    EXPECT_EQ(gProbes[1].field, FIELD_CALL);
    EXPECT_EQ(recordAt(0).time, 3 * 60 + 30);
    EXPECT_STREQ(recordAt(0).call, "OH2ABC");
}

// A band is a number: a letter would be read back as band 0, and the
// contact would count on no band.
TEST_F(TimeFieldTest, TheBandFieldTakesDigitsOnly) {
    addContact("OH2ABC", 80, 15 * 60 + 50);
    // The place of the band in the tab order depends on the rules and the entry mode, so the
    // layout is built first and the number of Tabs is looked up in it.
    buildFieldLayout();
    int tabs = 0;
    while (tabs < FIELD_COUNT && fieldAtPosition(tabs) != FIELD_BAND) ++tabs;
    for (int i = 0; i < tabs; ++i) queueTestKeys({KEY_TAB});
    queueTestKeys({'R', 'e', ' ', '-', KEY_ESC, '4', '0', KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(refusals(), 4);
    ASSERT_EQ(gProbes.size(), 1u);
    EXPECT_EQ(gProbes[0].field, FIELD_BAND);
    // The digits typed on coming into the field are the whole band.
    EXPECT_EQ(recordAt(0).band, 40);
}

TEST_F(TimeFieldTest, ABandTypedOverAnotherIsTheBandTyped) {
    // The pairs go both ways between two bands, and the last one types three digits over two. A
    // digit left from the old band would show up in the result.
    const struct {
        int before;
        const char* typed;
        int after;
    } cases[] = {{80, "40", 40}, {40, "80", 80}, {40, "160", 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SetUp();
        addContact("OH2ABC", c.before, 15 * 60 + 50);
        buildFieldLayout();
        int tabs = 0;
        while (tabs < FIELD_COUNT && fieldAtPosition(tabs) != FIELD_BAND) ++tabs;
        for (int i = 0; i < tabs; ++i) queueTestKeys({KEY_TAB});
        queueTestText(c.typed);
        queueTestKeys({KEY_CTRL_PGUP, KEY_ENTER, KEY_CTRL_PGDN});
        runMainLoopSteps(2);
        EXPECT_EQ(recordAt(0).band, c.after);
    }
}

// Alt-S writes the row as typed; an invalid time there keeps the old one.
uint16_t gFastSavedTime = 0;
TEST_F(TimeFieldTest, AltSKeepsTheOldTimeOfARowWithAnInvalidTime) {
    loadedContact();
    // Notes the time at the moment of the save, since the record may change again before the step
    // ends. The starting value 0 differs from 15:50, so the check also proves that the hook ran.
    gEditorHooks.fastSave = [] { gFastSavedTime = recordAt(0).time; };
    queueTestKeys({KEY_HOME});
    queueTestText("2460");
    queueTestText("X");
    queueTestKeys({KEY_ALT_S, KEY_CTRL_Y});
    runMainLoopSteps(1);
    EXPECT_EQ(gFastSavedTime, 15 * 60 + 50);
}

// Two earlier contacts with the station gave 545 and 546. The number from the first one must be
// filled in when Tab leaves the call, and ENTER stores it without a digit typed.
TEST_F(EntryEditorTest, NumberCopiedFromTheStationsFirstContact) {
    ContestRules& rules = customContest();
    rules.numberType = 0;
    gSettings.copyNumberFromLog = 1;
    addContact("OH2ABC", 80, 11 * 60, 545);
    addContact("OH2ABC", 40, 11 * 60 + 5, 546);
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER});
    queueTestText("2ABC");
    queueTestKeys({KEY_TAB, KEY_ENTER});
    runMainLoopSteps(3);
    EXPECT_EQ(recordAt(2).numberRcvd, 545);
    EXPECT_TRUE(heard(2000));
}

// Home goes to the very start of the call, in front of the prefix. In insert mode X pushes the
// text right and gives XOH2ABC; in overwrite mode it replaces the O and gives XH2ABC.
TEST_F(EntryEditorTest, InsertAndOverwriteTyping) {
    gScreen.insertMode = 1;
    queueTestText("2ABC");
    queueTestKeys({KEY_HOME});  // offset 0 of the call
    queueTestText("X");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_STREQ(recordAt(0).call, "XOH2ABC");

    SetUp();
    gScreen.insertMode = 0;
    queueTestText("2ABC");
    queueTestKeys({KEY_HOME});
    queueTestText("X");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_STREQ(recordAt(0).call, "XH2ABC");
}

// Backspace removes the D to the left of the cursor; Delete at the start removes the O under it
// and closes the gap, so OH2ABCD ends as H2ABC.
TEST_F(EntryEditorTest, BackspaceAndDeleteInsideTheCall) {
    queueTestText("2ABCD");
    queueTestKeys({KEY_BACKSPACE, KEY_HOME, KEY_DEL, KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_STREQ(recordAt(0).call, "H2ABC");
}

// Even without autotab, the digits after a complete call go to the received number, so Tab leads
// from there to the group. Backspace in the empty group then turns 12 into 1.
TEST_F(EntryEditorTest, BackspaceAtTheStartErasesThePreviousFieldsLastCharacter) {
    gSettings.autoTab = 0;
    queueTestText("2ABC12");
    queueTestKeys({KEY_TAB, KEY_BACKSPACE});  // in the group field: back into the number
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).numberRcvd, 1);
}

// A call erased whole and typed again starts at the field's first cell,
// not after the blanks where the prefix stood.
TEST_F(EntryEditorTest, AnErasedCallIsTypedAgainFromItsFirstCell) {
    // The two Backspaces erase the prefix, and Tab with Shift-Tab enters the field anew. The usual
    // entry position, behind the prefix, would leave two blanks in front of the call.
    queueTestKeys({KEY_BACKSPACE, KEY_BACKSPACE, KEY_TAB, KEY_SHIFT_TAB});
    queueTestText("OH9NN");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_STREQ(recordAt(0).call, "OH9NN");
    EXPECT_EQ(logRowText(0).substr(6, 10), "OH9NN     ");
}

// The codes are code page 437: 0x84 is ä and 0x8E is Ä. Plain ASCII upper-casing would leave the
// last letter as typed.
TEST_F(EntryEditorTest, TypingLowerCaseFinnishLettersIsUpperCased) {
    queueTestText("2a\x84");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_STREQ(recordAt(0).call, "OH2A\x8E");
}
}  // namespace

namespace {
// SetUp does not know this counter, so a test that uses it must set it to zero itself.
int gFastSaves = 0;
void countFastSave() { ++gFastSaves; }

// ENTER stores one row and must save once. The second step leaves the waiting row without storing
// anything, so it must not add another save.
TEST_F(EntryEditorTest, AutoSaveAlwaysWritesAfterEachStoredRow) {
    gEditorHooks.fastSave = countFastSave;
    gFastSaves = 0;
    gSettings.autoSave = 1;
    queueTestText("2ABC");
    queueTestKeys({KEY_ENTER, KEY_CTRL_PGDN});
    runMainLoopSteps(2);
    EXPECT_EQ(gFastSaves, 1);
}

// No contact is typed or stored here, so the one save can come only from the clock: it moves from
// 11:59 to 12:00, which makes up the interval of one minute.
TEST_F(EntryEditorTest, PeriodicAutoSaveCountsTheMinutesWhileANewRecordWaits) {
    gEditorHooks.fastSave = countFastSave;
    gFastSaves = 0;
    gSettings.autoSave = 2;
    gSettings.autoSaveInterval = 1;
    setProgramTimeOfDay(11, 59, 0, 0);
    gLog.count = 1;
    initNewRecord(0);
    gLog.lastRowWaiting = true;
    setProgramTimeOfDay(12, 0, 0, 0);
    queueTestKeys({KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(gFastSaves, 1);
}
}  // namespace

namespace {
// With the check off, ENTER straight from the call field still reports the dupe, as the row is
// being stored. The next test is the counterpart: Tab out of the same field must leave the dupe
// line blank.
TEST_F(EntryEditorTest, ReturningFromTheCallFieldShowsTheDupeLineEvenWithoutDupeCheck) {
    gSettings.dupeCheck = 0;
    addContact("OH2ABC", 80, 12 * 60);
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER});
    queueTestText("2ABC");
    queueTestKeys({KEY_ENTER});  // straight from the call field
    runMainLoopSteps(3);
    EXPECT_EQ(dupeLine().substr(18, 15), "*** D U P E ***");
    EXPECT_TRUE(recordAt(1).flags & FLAG_DUPE);
}

TEST_F(EntryEditorTest, LeavingTheCallFieldWithoutDupeCheckShowsNoDupe) {
    gSettings.dupeCheck = 0;
    addContact("OH2ABC", 80, 12 * 60);
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER});
    queueTestText("2ABC");
    queueTestKeys({KEY_TAB, KEY_CTRL_PGDN});
    runMainLoopSteps(3);
    EXPECT_EQ(dupeLine(), std::string(35, ' '));
}

// A log loaded from the menu replaces the record under the cursor and sets
// discardEdit: the old row on screen must not be written into it.
TEST_F(EntryEditorTest, DiscardedEditLeavesTheRecordTheMenuLoaded) {
    // Both modes are run because in AC mode the time is read back from the row as well, so a wrong
    // write could spoil the time and not only the call.
    for (int mode : {ENTRY_IC, ENTRY_AC}) {
        SCOPED_TRACE(mode);
        SetUp();
        gLog.entryMode = mode;
        addContact("OH1AA", 80, 12 * 60);
        // Acts as a load from the menu: it changes the record in place while "2X" is still unsaved
        // on screen, sets discardEdit and asks for a new view.
        gEditorHooks.mainMenu = [] {
            QsoRecord& loaded = recordAt(gLog.editIndex);
            std::strcpy(loaded.call, "OH9ZZZ");
            loaded.time = 9 * 60 + 30;
            gEditor.discardEdit = true;
            return RESET_VIEW;
        };
        if (mode == ENTRY_AC) queueTestKeys({KEY_TAB});  // time first in AC mode
        queueTestText("2X");
        queueTestKeys({KEY_F10});
        runMainLoopSteps(1);
        EXPECT_STREQ(recordAt(0).call, "OH9ZZZ");
        EXPECT_EQ(recordAt(0).time, 9 * 60 + 30);
        // The row must be redrawn from the loaded record too. _cp turns the bar into one byte, so
        // the text is 15 cells: four for the time, one bar and ten for the call.
        EXPECT_EQ(logRowText(0).substr(1, 15), "0930│OH9ZZZ    "_cp);
    }
}
}  // namespace

namespace {
TEST_F(EntryEditorTest, TabOrderForEveryMessageInIcAndAcModes) {
    const int T = FIELD_TIME, C = FIELD_CALL, RS = FIELD_RST_SENT, NS = FIELD_NUMBER_SENT,
              GS = FIELD_GROUP_SENT, RR = FIELD_RST_RCVD, NR = FIELD_NUMBER_RCVD, GR = FIELD_GROUP_RCVD,
              M = FIELD_MARK, B = FIELD_BAND;
    struct Case {
        int messageContent;
        std::vector<int> order;  // IC mode; AC mode has a time entry first
    };
    const Case cases[] = {
        {1, {C, NR, M, B, RR, RS, NS, T}},
        {2, {C, GR, M, B, RR, RS, GS, T}},
        {3, {C, NR, GR, M, B, RR, RS, NS, GS, T}},
    };
    for (const Case& c : cases) {
        for (int mode : {ENTRY_IC, ENTRY_AC}) {
            SCOPED_TRACE(testing::Message() << "messageContent " << c.messageContent << " mode " << mode);
            customContest().messageContent = static_cast<int16_t>(c.messageContent);
            gLog.entryMode = mode;
            buildFieldLayout();
            std::vector<int> expected = c.order;
            // AC mode puts the time in front but also keeps it at the end, so FIELD_TIME stands in
            // the order twice and the call moves to position 1.
            if (mode == ENTRY_AC) expected.insert(expected.begin(), T);
            // This must hold before the next line, which reads as many entries of fieldOrder as
            // are expected.
            ASSERT_EQ(gEditor.lastPosition, static_cast<int>(expected.size()) - 1);
            EXPECT_EQ(std::vector<int>(gEditor.fieldOrder, gEditor.fieldOrder + expected.size()), expected);
            EXPECT_EQ(callPosition(), mode == ENTRY_AC ? 1 : 0);
        }
    }
}

TEST_F(EntryEditorTest, RuleDependentWidthsAndEntryOffsets) {
    ContestRules& rules = customContest();
    std::strcpy(gSettings.defaultPrefix, "OH");
    rules.numberType = 2;
    rules.groupLength = 3;
    gLog.contestMode = 1;  // SSB
    buildFieldLayout();
    EXPECT_EQ(gEditor.editWidth[FIELD_RST_SENT], 2);
    EXPECT_EQ(gEditor.editWidth[FIELD_RST_RCVD], 2);
    EXPECT_EQ(gEditor.editWidth[FIELD_NUMBER_SENT], 2);
    EXPECT_EQ(gEditor.editWidth[FIELD_NUMBER_RCVD], 2);
    EXPECT_EQ(gEditor.editWidth[FIELD_GROUP_SENT], 3);
    EXPECT_EQ(gEditor.editWidth[FIELD_GROUP_RCVD], 3);
    // The entry offset is the cell where the cursor starts: behind the two letters of "OH" in the
    // call, and on the last digit of the time, which is why one digit is enough to move the time
    // on.
    EXPECT_EQ(gEditor.entryOffset[FIELD_CALL], 2);
    EXPECT_EQ(gEditor.entryOffset[FIELD_TIME], 3);
    EXPECT_EQ(gEditor.entryOffset[FIELD_RST_RCVD], 1);
    // The other side of each choice: a three-digit serial, a three-digit report outside SSB, and
    // no prefix, so the call starts at its first cell. The layout has to be built again before the
    // changes show.
    rules.numberType = 1;
    gLog.contestMode = 0;
    gSettings.defaultPrefix[0] = 0;
    buildFieldLayout();
    EXPECT_EQ(gEditor.editWidth[FIELD_RST_SENT], 3);
    EXPECT_EQ(gEditor.editWidth[FIELD_NUMBER_RCVD], 3);
    EXPECT_EQ(gEditor.entryOffset[FIELD_CALL], 0);
}
}  // namespace
