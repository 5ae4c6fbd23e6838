// SPDX-License-Identifier: GPL-3.0-or-later
// The entry editor's command keys.
#include "app/editor_test_support.h"

#include "app/editor_result.h"
#include "platform/key_codes.h"
#include "platform/terminal_output.h"

namespace {
// Tests the entry editor's command keys by running the main loop on queued keys. Each test
// prepares the log, the settings and the editor hooks, queues all its keys and runs a fixed number
// of loop steps. The effects are then read from the records, the screen cells, the recorded tones
// or the values that the hooks left behind. The number of steps has to match the keys: Enter on a
// contact ends one step, and Ctrl-PgDn is queued to end the last one where nothing else does.
class EditorKeysTest : public EditorTest {
protected:
    // One refused key gives a count of 1, so a box is counted by a single 1000 Hz tone of 225 ms
    // and not by every tone of its beep.
    static int errorBoxes() {
        int n = 0;
        for (const ToneEvent& t : recordedTones())
            if (t.hz == 1000 && t.ms == 225) ++n;
        return n;
    }
};

// The hooks report through these globals, which outlive a test. Each test that reads one sets it
// back to -1 first, a value that means the hook was not called.
int gQuitCode = -1;
int gMessageSent = -1;
void recordQuit(int code) { gQuitCode = code; }
void recordMessage(int message) { gMessageSent = message; }

TEST_F(EditorKeysTest, CtrlFInTheBandFieldCopiesDownToEveryLaterRecord) {
    for (int i = 0; i < 4; ++i) addContact(i % 2 ? "OH1AA" : "OH2BB", 80, 12 * 60 + i);
    // Record 0: call, number, group, mark, band is the fifth Tab stop.
    queueTestKeys({KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_ALT_B, KEY_CTRL_F, KEY_ENTER});
    runMainLoopSteps(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(recordAt(i).band, 40) << i;
    EXPECT_TRUE(gLog.logModified);
    EXPECT_EQ(logRowText(3).substr(50, 3), " 40");  // the rows were redrawn
}

// The count does not include the record being edited: with 2, records 1 and 2 take the new band
// and record 3 keeps 80.
TEST_F(EditorKeysTest, CtrlFWithACountCopiesThatMany) {
    for (int i = 0; i < 4; ++i) addContact("OH2BB", 80, 12 * 60 + i);
    queueTestKeys({KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_ALT_B, KEY_CTRL_F, '2', KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(2).band, 40);
    EXPECT_EQ(recordAt(3).band, 80);
}

// Alt-B changes only record 0. Esc leaves the first count prompt and the answer 0 ends the second
// one, so records 1 and 2 stay on 80.
TEST_F(EditorKeysTest, CtrlFEscAndZeroCopyNothing) {
    for (int i = 0; i < 3; ++i) addContact("OH2BB", 80, 12 * 60 + i);
    queueTestKeys({KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_ALT_B, KEY_CTRL_F, KEY_ESC});
    queueTestKeys({KEY_CTRL_F, '0', KEY_ENTER, KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).band, 40);
    EXPECT_EQ(recordAt(1).band, 80);
    EXPECT_EQ(recordAt(2).band, 80);
}

TEST_F(EditorKeysTest, CtrlFInTheCallFieldIsRefused) {
    addContact("OH2BB", 80, 12 * 60);
    addContact("OH2CC", 80, 12 * 60);
    // The space closes the error box; without it Ctrl-PgDn would be read by the box and not by the
    // editor.
    queueTestKeys({KEY_CTRL_F, ' ', KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(EditorKeysTest, AltOAndAltPMoveTheTimeInIcMode) {
    // From 12:00 two Alt-P add two minutes and one Alt-O takes one off, which gives 12:01, stored
    // as 721 minutes.
    queueTestKeys({KEY_ALT_P, KEY_ALT_P, KEY_ALT_O});
    queueTestText("2ABC");
    queueTestKeys({KEY_ENTER, KEY_CTRL_PGDN});
    // The first step logs the contact on Enter, the second opens the next record and ends on
    // Ctrl-PgDn.
    runMainLoopSteps(2);
    EXPECT_EQ(recordAt(0).time, 12 * 60 + 1);
    EXPECT_EQ(logRowText(0).substr(1, 4), "1201");
    EXPECT_TRUE(heard(1500));
}

// One minute before 0:00 is 23:59, stored as 1439; an unwrapped -1 would be a huge value in the
// unsigned time field.
TEST_F(EditorKeysTest, AltOWrapsBeforeMidnight) {
    setProgramTimeOfDay(0, 0, 0, 0);
    queueTestKeys({KEY_ALT_O});
    queueTestText("2ABC");
    queueTestKeys({KEY_ENTER, KEY_CTRL_PGDN});
    runMainLoopSteps(2);
    EXPECT_EQ(recordAt(0).time, 23 * 60 + 59);
}

TEST_F(EditorKeysTest, AltOIsIgnoredInAcMode) {
    addContact("OH1AA", 80, 12 * 60 + 30);
    gLog.entryMode = ENTRY_AC;
    queueTestKeys({KEY_ALT_O, KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).time, 12 * 60 + 30);
    EXPECT_FALSE(heard(1500));
}

TEST_F(EditorKeysTest, AltBTogglesTheTwoBands) {
    queueTestKeys({KEY_ALT_B});
    queueTestText("2ABC");
    queueTestKeys({KEY_ENTER, KEY_ALT_F1, KEY_ALT_F1 + 1, KEY_ALT_B});
    queueTestText("3ABC");
    queueTestKeys({KEY_ENTER, KEY_CTRL_PGDN});
    runMainLoopSteps(3);
    EXPECT_EQ(recordAt(0).band, 40);
    EXPECT_EQ(recordAt(1).band, 80);  // 40 -> 80 -> 40 -> 80
    EXPECT_EQ(logRowText(1).substr(50, 3), " 80");
}

TEST_F(EditorKeysTest, AltBWithoutASecondBandDoesNothing) {
    // customContest copies the contest to row 0 and selects it, so the missing second band is set
    // on that copy and the source row keeps its bands.
    customContest().band2 = 0;
    queueTestKeys({KEY_ALT_B, KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).band, 80);
    EXPECT_TRUE(gLog.lastRowWaiting);  // nothing changed
}

TEST_F(EditorKeysTest, AltXAnsweredNoStays) {
    gEditorHooks.quitProgram = recordQuit;
    gQuitCode = -1;
    queueTestKeys({KEY_ALT_X, 'e', KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(gQuitCode, -1);
}

// Esc at the quit question counts as yes. With an unmodified log no save question follows, so both
// keys lead straight to quit code 0.
TEST_F(EditorKeysTest, AltXWithEscGoesOnToTheSaveQuestionAsKDoes) {
    gEditorHooks.quitProgram = recordQuit;
    for (int key : {static_cast<int>(KEY_ESC), static_cast<int>('k')}) {
        gQuitCode = -1;
        gLog.logModified = false;
        // recordQuit returns, unlike a real exit, so the editor carries on and needs Ctrl-PgDn to
        // end the step.
        queueTestKeys({KEY_ALT_X, key, KEY_CTRL_PGDN});
        runMainLoopSteps(1);
        EXPECT_EQ(gQuitCode, 0) << key;
    }
}

// A modified log brings up the save question after 'k'. Esc there cancels the whole exit, and the
// empty key queue shows that the question was really asked.
TEST_F(EditorKeysTest, AltXWithACancelledSaveStays) {
    gEditorHooks.quitProgram = recordQuit;
    gQuitCode = -1;
    gLog.logModified = true;
    queueTestKeys({KEY_ALT_X, 'k', KEY_ESC, KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(gQuitCode, -1);
    EXPECT_EQ(testKeysLeft(), 0);
}

TEST_F(EditorKeysTest, PlusSendsItsMessageAndLogsTheContact) {
    gEditorHooks.sendCwMessage = recordMessage;
    gMessageSent = -1;
    gSettings.plusSendsMessage = 1;
    queueTestText("2ABC+");
    queueTestKeys({KEY_CTRL_PGDN});
    runMainLoopSteps(2);
    EXPECT_EQ(gMessageSent, CW_MSG_PLUS);
    EXPECT_STREQ(recordAt(0).call, "OH2ABC");
    // The logged contact and the new record opened after it make 2.
    EXPECT_EQ(gLog.count, 2);

    // The second half needs an empty log and default hooks again, or record 0 would still be the
    // contact logged above.
    SetUp();
    gSettings.plusSendsMessage = 0;
    gSettings.autoTab = 0;
    queueTestText("2ABC");
    queueTestKeys({KEY_TAB, KEY_TAB});
    queueTestText("+");  // typed into the group
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).groupRcvd[0], '+');
}

// The first space leads to the received number, which takes 12, and the second back to the call. X
// then overwrites the 2 of OH2ABC, at index 2 just after the OH prefix.
TEST_F(EditorKeysTest, SpaceJumpsBetweenTheCallAndTheReceivedNumber) {
    gSettings.spaceJumpsToReceived = 1;
    gSettings.autoTab = 0;
    queueTestText("2ABC 12 X");  // the second space returns to the call
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(recordAt(0).numberRcvd, 12);
    EXPECT_EQ(recordAt(0).call[2], 'X');
}

TEST_F(EditorKeysTest, InsertTogglesTheModeWhenItSendsNothing) {
    gSettings.insertSendsMessage = 0;
    int before = gScreen.insertMode;
    queueTestKeys({KEY_INS, KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_NE(gScreen.insertMode, before);
}

TEST_F(EditorKeysTest, InsertSendsAndMovesToTheReceivedNumber) {
    gEditorHooks.sendCwMessage = recordMessage;
    gMessageSent = -1;
    gSettings.insertSendsMessage = 1;
    gSettings.insertMovesToReceived = 1;
    // With automatic tabbing off, only Insert can have moved the cursor from the call to the
    // received number.
    gSettings.autoTab = 0;
    queueTestText("2ABC");
    queueTestKeys({KEY_INS});
    queueTestText("45");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_EQ(gMessageSent, CW_MSG_INS);
    EXPECT_EQ(recordAt(0).numberRcvd, 45);
}

TEST_F(EditorKeysTest, AltFReachesTheTrailingTimeEntry) {
    queueTestKeys({KEY_ALT_F, KEY_ALT_F});  // to the time entry and back to the call
    queueTestKeys({KEY_ALT_F});
    queueTestText("1");  // the time's last cell: the cursor moves on, to the call
    queueTestText("2ABC");
    queueTestKeys({KEY_ENTER});
    runMainLoopSteps(1);
    EXPECT_STREQ(recordAt(0).call, "OH2ABC");
    EXPECT_EQ(recordAt(0).time, 12 * 60);  // in IC mode the time cells are not read back
}

// Down ends the first step on record 1, and Shift-Tab from its call field ends the second one back
// on record 0.
TEST_F(EditorKeysTest, ShiftTabFromTheFirstFieldGoesToThePreviousRecord) {
    addContact("OH1AA", 80, 12 * 60);
    addContact("OH1AB", 80, 12 * 60);
    queueTestKeys({KEY_DOWN, KEY_SHIFT_TAB});
    runMainLoopSteps(2);
    EXPECT_EQ(gMainLoop.current, 0);
}

TEST_F(EditorKeysTest, F10ModeChangeReentersOnTheSameField) {
    addContact("OH1AA", 80, 12 * 60);
    gEditorHooks.mainMenu = [] {
        gLog.entryMode = ENTRY_AC;
        return 0;
    };
    // Tab to the received number (position 1 in IC), F10 switches to AC:
    // the same field is position 2 there.
    queueTestKeys({KEY_TAB, KEY_F10, KEY_CTRL_PGDN});
    runMainLoopSteps(2);
    EXPECT_EQ(gEditor.fieldPosition, 2);
    EXPECT_EQ(gEditor.fieldOrder[2], FIELD_NUMBER_RCVD);
}

// Ctrl-R paints the terminal whole, not only what changed in video memory:
// text that something else wrote onto the terminal is cleared away.
TEST_F(EditorKeysTest, CtrlRRepaintsTheWholeTerminal) {
    TerminalFrame frame;
    resetTerminalFrame(frame);
    std::string out;
    // This first drawing brings the frame level with video memory, so a later drawing would
    // normally send changes only. That makes the full output after Ctrl-R stand out.
    renderVideo(gVideo, frame, out);
    queueTestKeys({KEY_CTRL_R, KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    out.clear();
    renderVideo(gVideo, frame, out);
    // Resets the text attributes, moves the cursor home and clears the screen.
    const std::string clear = "\x1b[0m\x1b[H\x1b[2J";
    ASSERT_EQ(clear, out.substr(0, clear.size()));
    TerminalFrame fresh;
    resetTerminalFrame(fresh);
    std::string firstDraw;
    renderVideo(gVideo, fresh, firstDraw);
    // A fresh frame knows nothing of the terminal and so draws everything; equal output means that
    // Ctrl-R left no cell out.
    EXPECT_EQ(firstDraw, out);
}

TEST_F(EditorKeysTest, AltHShowsTheHelpUntilAKey) {
    queueTestKeys({KEY_ALT_H, ' ', KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(testKeysLeft(), 0);
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(EditorKeysTest, OtherKeysGoToTheCwHandler) {
    // Static, so that the lambda can write to it without a capture.
    static int lastKey = 0;
    gEditorHooks.cwKey = [](int key) { lastKey = key; };
    queueTestKeys({KEY_F1 + 3, KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(lastKey, KEY_F1 + 3);
}
}  // namespace

namespace {
TEST_F(EditorKeysTest, AltMShowsTheDistrictMap) {
    // Starting from another side window mode makes the switch to the map visible.
    gSideWindow.mode = SIDE_WINDOW_CHECK_CALL;
    queueTestKeys({KEY_ALT_M, KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(gSideWindow.mode, SIDE_WINDOW_DISTRICT_MAP);
    EXPECT_NE(screenText(0, 0, 54).find("Piirikartta"), std::string::npos);
}
}  // namespace
