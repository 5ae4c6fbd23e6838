// SPDX-License-Identifier: GPL-3.0-or-later
// The row waiting for the next contact: the time and band keys and the
// radio's band set up the next contact without making the row a contact,
// keys that leave the row as it was make no contact whatever ends the edit,
// and the radio's band never rewrites a contact already in the log.
#include "app/editor_test_support.h"

#include <vector>

#include "app/editor_result.h"
#include "platform/key_codes.h"

namespace {
// A radio behind the editor hooks: key 512 takes reportedBand, and asking
// after a contact answers askedBand and is counted.
int gReportedBand = 0;
int gAskedBand = 0;
int gAsked = 0;
int reportedBand() { return gReportedBand; }
int askedBand() {
    ++gAsked;
    return gAskedBand;
}

class WaitingRowTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        gReportedBand = 40;
        gAskedBand = 0;
        gAsked = 0;
        gEditorHooks.takeRadioBand = reportedBand;
        gEditorHooks.bandAfterQso = askedBand;
    }
    // One logged contact on 80 m and the cursor on the waiting row after it.
    void oneContactAndTheWaitingRow() {
        addContact("OH1AA", 80, 11 * 60);
        gLog.logModified = false;
        queueTestKeys({KEY_CTRL_PGDN, KEY_DOWN});
        runMainLoopSteps(2);
        ASSERT_TRUE(gLog.lastRowWaiting);
        ASSERT_EQ(gMainLoop.current, 1);
    }
    static void expectOneContactOnly() {
        EXPECT_TRUE(gLog.lastRowWaiting);
        EXPECT_EQ(contactCount(), 1);
        EXPECT_EQ(gScoring.totals.qsos, 1);
        EXPECT_FALSE(gLog.logModified);
    }
};

struct SetUpCase {
    const char* name;
    int key;
    int band;  // of the waiting row afterwards
    int time;
};
const SetUpCase SET_UP_CASES[] = {
    {"Alt-B", KEY_ALT_B, 40, 12 * 60},
    {"Alt-F1", KEY_ALT_F1, 40, 12 * 60},
    {"radio", KEY_RADIO_EVENT, 40, 12 * 60},
    {"Alt-O", KEY_ALT_O, 80, 12 * 60 - 1},
    {"Alt-P", KEY_ALT_P, 80, 12 * 60 + 1},
};

TEST_F(WaitingRowTest, TimeAndBandKeysSetUpTheNextContactAndLeaveTheRowWaiting) {
    for (const SetUpCase& c : SET_UP_CASES) {
        SCOPED_TRACE(c.name);
        SetUp();
        oneContactAndTheWaitingRow();
        // The key, ENTER (refused on the waiting row), and Ctrl-R's recount.
        queueTestKeys({c.key, KEY_ENTER, KEY_CTRL_R});
        runMainLoopSteps(1, false);
        expectOneContactOnly();
        EXPECT_EQ(recordAt(1).band, c.band);
        EXPECT_EQ(recordAt(1).time, c.time);
        EXPECT_TRUE(heard(600));
        // Coming back to the row keeps what was set up.
        queueTestKeys({KEY_CTRL_R});
        runMainLoopSteps(1, false);
        EXPECT_EQ(recordAt(1).band, c.band);
        EXPECT_EQ(recordAt(1).time, c.time);
        // Up drops it: nothing of it stays in the log.
        queueTestKeys({KEY_UP});
        runMainLoopSteps(1, false);
        EXPECT_EQ(gLog.count, 1);
        EXPECT_FALSE(gLog.lastRowWaiting);
        EXPECT_EQ(gScoring.totals.qsos, 1);
    }
}

TEST_F(WaitingRowTest, TheContactTypedAfterTheSetUpIsStoredWithIt) {
    for (const SetUpCase& c : SET_UP_CASES) {
        SCOPED_TRACE(c.name);
        SetUp();
        oneContactAndTheWaitingRow();
        queueTestKeys({c.key, KEY_CTRL_R});
        queueTestText("2BB");
        queueTestKeys({KEY_ENTER});
        runMainLoopSteps(2, false);
        EXPECT_EQ(contactCount(), 2);
        EXPECT_STREQ(recordAt(1).call, "OH2BB");
        EXPECT_EQ(recordAt(1).band, c.band);
        EXPECT_EQ(recordAt(1).time, c.time);
        EXPECT_EQ(gScoring.totals.qsos, 2);
    }
}

TEST_F(WaitingRowTest, CtrlFOnTheWaitingRowCopiesNothingAndLeavesItWaiting) {
    oneContactAndTheWaitingRow();
    // call, number, group, mark: the band is the fifth Tab stop.
    queueTestKeys({KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_CTRL_F, KEY_ENTER, KEY_CTRL_R});
    runMainLoopSteps(2, false);
    expectOneContactOnly();
}

TEST_F(WaitingRowTest, DeletingKeysThatRemoveNothingLeaveTheRowWaiting) {
    oneContactAndTheWaitingRow();
    // The cursor stands after the prefix: Del there removes nothing.
    queueTestKeys({KEY_DEL, KEY_ENTER, KEY_CTRL_R});
    runMainLoopSteps(1, false);
    expectOneContactOnly();
    EXPECT_STREQ(recordAt(1).call, "OH");
    // Backspace removes the H: that is an edit, and ENTER stores it.
    queueTestKeys({KEY_BACKSPACE, KEY_ENTER});
    runMainLoopSteps(1, false);
    EXPECT_EQ(contactCount(), 2);
    EXPECT_STREQ(recordAt(1).call, "O");
}

// What the whole-log commands saw of the log: the FastSave file (Alt-S) and
// the menu (a save, a print, an export) count contactCount() records.
std::vector<int> gFastSaveSaw;
std::vector<std::string> gFastSaveCalls;
std::vector<int> gMenuSaw;
void fastSaveCounts() {
    gFastSaveSaw.push_back(contactCount());
    gFastSaveCalls.push_back(recordAt(gLog.count - 1).call);
}
int menuCounts() {
    gMenuSaw.push_back(contactCount());
    return 0;
}

class ErasedKeysTest : public WaitingRowTest {
protected:
    void SetUp() override {
        WaitingRowTest::SetUp();
        gFastSaveSaw.clear();
        gFastSaveCalls.clear();
        gMenuSaw.clear();
        gEditorHooks.fastSave = fastSaveCounts;
        gEditorHooks.mainMenu = menuCounts;
        gScreen.insertMode = 0;  // as the program starts
        gSettings.insertSendsMessage = 0;  // Insert toggles insert mode
        gSettings.autoSave = 0;            // only Alt-S writes the FastSave file
    }
    // A fresh start with the cursor on the waiting row (shown as the editor
    // will find it) and the case's keys queued; returns the row's text.
    std::string waitingRowWithKeys(const std::vector<int>& keys) {
        SetUp();
        oneContactAndTheWaitingRow();
        showRow(gMainLoop.cursorRow, recordAt(1));
        for (int key : keys) queueTestKeys({key});
        return logRowText(1);
    }
};

struct KeysCase {
    const char* name;
    std::vector<int> keys;
};

// Viitoset's Tab order: call, number, group, mark, band, report received,
// report sent, number sent, group sent; the cursor starts after "OH".
const KeysCase LEAVE_THE_ROW_AS_IT_WAS[] = {
    {"call: Q Backspace", {'Q', KEY_BACKSPACE}},
    {"call: Q Left Del", {'Q', KEY_LEFT, KEY_DEL}},
    {"call: QW and two Backspaces", {'Q', 'W', KEY_BACKSPACE, KEY_BACKSPACE}},
    {"call: Insert on, Q Backspace, Insert off", {KEY_INS, 'Q', KEY_BACKSPACE, KEY_INS}},
    {"call: Q, Tab, Shift-Tab, Backspace", {'Q', KEY_TAB, KEY_SHIFT_TAB, KEY_END, KEY_BACKSPACE}},
    {"Insert toggled twice", {KEY_INS, KEY_INS}},
    {"Left and Right", {KEY_LEFT, KEY_RIGHT, KEY_RIGHT, KEY_LEFT}},
    {"received number", {KEY_TAB, '1', '2', KEY_BACKSPACE, KEY_BACKSPACE}},
    {"received group", {KEY_TAB, KEY_TAB, 'A', 'B', KEY_BACKSPACE, KEY_BACKSPACE}},
    {"mark", {KEY_TAB, KEY_TAB, KEY_TAB, 'X', KEY_SHIFT_TAB, KEY_DEL}},
    {"band", {KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_RIGHT, '4', KEY_LEFT, '8'}},
    {"received report", {KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, '7', KEY_LEFT, '9'}},
    {"sent report", {KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, '7', KEY_LEFT, '9'}},
    {"sent number", {KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_END, '7',
                     KEY_SHIFT_TAB, KEY_END, '2'}},
    {"sent group", {KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, 'X',
                    KEY_BACKSPACE}},
    // The time the IC row shows is the clock's and is never read back.
    {"time (Alt-F)", {KEY_ALT_F, '5'}},
};

TEST_F(ErasedKeysTest, KeysThatLeaveTheRowAsItWasMakeNoContactWhateverEndsTheEdit) {
    for (const KeysCase& c : LEAVE_THE_ROW_AS_IT_WAS) {
        SCOPED_TRACE(c.name);
        const std::string untouched = waitingRowWithKeys(c.keys);
        // ENTER (refused), Alt-S, the menu (a save or an export), Ctrl-R.
        queueTestKeys({KEY_ENTER, KEY_ALT_S, KEY_F10, KEY_CTRL_R});
        runMainLoopSteps(1, false);
        expectOneContactOnly();
        EXPECT_TRUE(heard(600));
        EXPECT_EQ(gFastSaveSaw, std::vector<int>{1});
        EXPECT_EQ(gMenuSaw, std::vector<int>{1});
        EXPECT_STREQ(recordAt(1).call, "OH");
        EXPECT_EQ(logRowText(1), untouched);
        // Up then drops the row, as it drops an untouched one.
        queueTestKeys({KEY_UP});
        runMainLoopSteps(1, false);
        EXPECT_EQ(gLog.count, 1);
        EXPECT_EQ(gScoring.totals.qsos, 1);
    }
}

TEST_F(ErasedKeysTest, KeysThatLeaveTheAcRowAsItWasMakeNoContact) {
    const KeysCase acCases[] = {
        {"the same last digit of the time", {'0'}},
        {"a time typed and typed back", {KEY_HOME, '2', KEY_LEFT, '1'}},
        {"call", {KEY_TAB, 'Q', KEY_BACKSPACE}},
    };
    for (const KeysCase& c : acCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        gLog.entryMode = ENTRY_AC;
        oneContactAndTheWaitingRow();  // the row repeats 11:00, time the first Tab stop
        for (int key : c.keys) queueTestKeys({key});
        queueTestKeys({KEY_ENTER, KEY_ALT_S, KEY_F10, KEY_CTRL_R});
        runMainLoopSteps(1, false);
        expectOneContactOnly();
        EXPECT_EQ(gFastSaveSaw, std::vector<int>{1});
        EXPECT_EQ(gMenuSaw, std::vector<int>{1});
        EXPECT_EQ(recordAt(1).time, 11 * 60);
    }
}

// The row really differs: it is a contact, and Alt-S writes it as typed.
const KeysCase MAKE_A_CONTACT[] = {
    {"call", {'Q'}},
    {"call typed, erased and another letter", {'Q', KEY_BACKSPACE, 'W'}},
    {"received number", {KEY_TAB, '5'}},
    {"mark", {KEY_TAB, KEY_TAB, KEY_TAB, 'X'}},
    {"received report", {KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, '7'}},
    {"prefix erased", {KEY_BACKSPACE}},
};

TEST_F(ErasedKeysTest, ARowThatReallyDiffersIsAContact) {
    for (const KeysCase& c : MAKE_A_CONTACT) {
        SCOPED_TRACE(c.name);
        waitingRowWithKeys(c.keys);
        queueTestKeys({KEY_ALT_S, KEY_ENTER});
        runMainLoopSteps(1, false);
        EXPECT_EQ(contactCount(), 2);
        EXPECT_EQ(gScoring.totals.qsos + gScoring.totals.dupes, 2);
        EXPECT_TRUE(gLog.logModified);
        ASSERT_EQ(gFastSaveSaw, std::vector<int>{2});
        EXPECT_EQ(gFastSaveCalls[0], recordAt(1).call);
        EXPECT_FALSE(heard(600));
    }
    waitingRowWithKeys({'Q', KEY_BACKSPACE, KEY_TAB, '5', KEY_ENTER});
    runMainLoopSteps(1, false);
    EXPECT_EQ(recordAt(1).numberRcvd, 5);
    EXPECT_STREQ(recordAt(1).call, "OH");
}

TEST_F(ErasedKeysTest, TheClockFollowsTheRowAgainOnceTheTypedKeyIsErased) {
    gSettings.timeStampOnEnter = 0;  // the time is taken at the first character
    oneContactAndTheWaitingRow();
    showRow(gMainLoop.cursorRow, recordAt(1));
    beginEdit(recordAt(1), EDIT_NEW);
    ASSERT_EQ(handleEditorKey('Q'), 0);
    EXPECT_FALSE(gEditor.clockRunning);
    setProgramTimeOfDay(12, 5, 0, 0);
    ASSERT_EQ(handleEditorKey(KEY_BACKSPACE), 0);
    EXPECT_TRUE(gLog.lastRowWaiting);
    EXPECT_TRUE(gEditor.clockRunning);
    editorClockTurn();  // as the wait for the next key does
    EXPECT_EQ(logRowText(1).substr(1, 4), "1205");
    EXPECT_EQ(recordAt(1).time, 12 * 60 + 5);
}

TEST_F(ErasedKeysTest, ARowSavedAsAContactAndErasedLeavesTheLogModified) {
    oneContactAndTheWaitingRow();
    // The menu saves the log while the row shows OHQ: the file holds it.
    gEditorHooks.mainMenu = [] {
        gMenuSaw.push_back(contactCount());
        gLog.logModified = false;
        return 0;
    };
    queueTestKeys({'Q', KEY_F10, KEY_BACKSPACE, KEY_CTRL_R});
    runMainLoopSteps(1, false);
    EXPECT_EQ(gMenuSaw, std::vector<int>{2});
    EXPECT_TRUE(gLog.lastRowWaiting);
    EXPECT_EQ(contactCount(), 1);
    EXPECT_TRUE(gLog.logModified);  // so that quitting offers to save again
}

TEST_F(ErasedKeysTest, ASetUpKeyBetweenTypingAndErasingIsKept) {
    oneContactAndTheWaitingRow();
    queueTestKeys({'Q', KEY_ALT_B, KEY_BACKSPACE, KEY_ENTER, KEY_CTRL_R});
    runMainLoopSteps(1, false);
    expectOneContactOnly();
    EXPECT_EQ(recordAt(1).band, 40);
    EXPECT_STREQ(recordAt(1).call, "OH");
}

TEST_F(WaitingRowTest, ABandSetUpOnTheWaitingRowOutlivesUpAndDown) {
    oneContactAndTheWaitingRow();
    queueTestKeys({KEY_RADIO_EVENT, KEY_UP, KEY_DOWN});
    runMainLoopSteps(2, false);
    EXPECT_EQ(recordAt(0).band, 80);
    EXPECT_TRUE(gLog.lastRowWaiting);
    EXPECT_EQ(recordAt(1).band, 40);
    // Once a contact is entered, the next row follows that contact.
    queueTestKeys({KEY_ALT_B});
    queueTestText("2BB");
    queueTestKeys({KEY_ALT_B, KEY_ENTER});
    runMainLoopSteps(1, false);
    EXPECT_EQ(recordAt(1).band, 40);
    EXPECT_EQ(recordAt(2).band, 40);
}

TEST_F(WaitingRowTest, TheRadiosReportOnALoggedContactWaitsForTheNextContact) {
    addContact("OH1AA", 80, 11 * 60);
    addContact("OH2BB", 80, 11 * 60 + 1);
    // On the first contact, then on an inserted row, then the last contact.
    queueTestKeys({KEY_RADIO_EVENT, KEY_CTRL_N, KEY_RADIO_EVENT});
    queueTestText("3CC");
    queueTestKeys({KEY_ENTER, KEY_CTRL_PGDN, KEY_RADIO_EVENT, KEY_DOWN});
    runMainLoopSteps(4);
    ASSERT_EQ(gLog.count, 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(recordAt(i).band, 80) << i;
    EXPECT_TRUE(gLog.lastRowWaiting);
    EXPECT_EQ(recordAt(3).band, 40);
    EXPECT_EQ(gAsked, 0);
}

TEST_F(WaitingRowTest, TheRadioIsAskedOnlyForAContactEnteredOnTheNewRow) {
    addContact("OH1AA", 80, 11 * 60);
    gAskedBand = 40;
    // Down from the last contact of the log reaches the new row: nothing asked.
    queueTestKeys({KEY_CTRL_PGDN, KEY_DOWN});
    runMainLoopSteps(2);
    EXPECT_EQ(gAsked, 0);
    EXPECT_EQ(recordAt(0).band, 80);
    // A contact entered there takes the radio's band, and so does the next row.
    queueTestText("2BB");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1, false);
    EXPECT_EQ(gAsked, 1);
    EXPECT_EQ(recordAt(1).band, 40);
    EXPECT_EQ(recordAt(2).band, 40);
    EXPECT_EQ(gScoring.totals.qsos, 2);
    // Up and Down over the logged contacts, and ENTER on the last one edited:
    // the radio now on 80 is not asked, and no contact changes band.
    gAskedBand = 80;
    queueTestKeys({KEY_UP, KEY_UP, KEY_DOWN, KEY_DOWN, KEY_UP, KEY_END, 'X', KEY_ENTER});
    runMainLoopSteps(6, false);
    EXPECT_EQ(gAsked, 1);
    EXPECT_EQ(recordAt(0).band, 80);
    EXPECT_EQ(recordAt(1).band, 40);
    EXPECT_STREQ(recordAt(1).call, "OH2BBX");
}

// The log's mode changed from the menu while the editor is on the new row:
// the row's default reports follow it, the logged contact keeps its own.
int gModeFromMenu = 0;
int menuSetsMode() {
    gLog.contestMode = static_cast<int16_t>(gModeFromMenu);
    return 0;
}

struct ModeCase {
    const char* name;
    int before, after;
    const char* typed;  // into the call field before F10; then ENTER stores it
    int report;         // of the new row afterwards
    const char* shown;  // its report cells
};
const ModeCase MODE_CASES[] = {
    {"CW to SSB, waiting", 0, 1, "", 59, "59 "},
    {"SSB to CW, waiting", 1, 0, "", 599, "599"},
    {"CW to SSB, typed", 0, 1, "2BB", 59, "59 "},
    {"SSB to CW, typed", 1, 0, "2BB", 599, "599"},
};

TEST_F(WaitingRowTest, TheNewRowsReportsFollowAModeChangedFromTheMenu) {
    for (const ModeCase& c : MODE_CASES) {
        SCOPED_TRACE(c.name);
        SetUp();
        gLog.contestMode = static_cast<int16_t>(c.before);
        oneContactAndTheWaitingRow();
        const int logged = recordAt(0).rstSent;
        gModeFromMenu = c.after;
        gEditorHooks.mainMenu = menuSetsMode;
        queueTestText(c.typed);
        queueTestKeys({KEY_F10, *c.typed ? KEY_ENTER : KEY_CTRL_R});
        runMainLoopSteps(1, false);
        EXPECT_EQ(std::string(recordAt(1).call), std::string("OH") + c.typed);
        EXPECT_EQ(contactCount(), *c.typed ? 2 : 1);
        // The row waiting now, after the contact or the same one.
        EXPECT_TRUE(gLog.lastRowWaiting);
        EXPECT_EQ(recordAt(gLog.count - 1).rstSent, c.report);
        EXPECT_EQ(recordAt(1).rstSent, c.report);
        EXPECT_EQ(recordAt(1).rstRcvd, c.report);
        EXPECT_EQ(logRowText(1).substr(18, 3), c.shown);
        EXPECT_EQ(logRowText(1).substr(33, 3), c.shown);
        EXPECT_EQ(recordAt(0).rstSent, logged);
        EXPECT_EQ(recordAt(0).rstRcvd, logged);
    }
}
}  // namespace
