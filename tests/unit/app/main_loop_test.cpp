// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop: navigation, insert and delete, the row waiting for the next
// contact, the full log, the 50-warning and the FATAL ERROR 102 restart.
#include "app/editor_test_support.h"

#include "app/editor_result.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "app/main_menu.h"
#include "ui/menus.h"

namespace {
class MainLoopTest : public EditorTest {
protected:
    void fill(int n) {
        char call[12];
        for (int i = 0; i < n; ++i) {
            std::snprintf(call, sizeof call, "OH%dA%c", i % 10, 'A' + i % 26);
            addContact(call, 80, 12 * 60);
        }
    }
    // Error boxes shown, by their double beep's second tone.
    static int errorBoxes() {
        int n = 0;
        for (const ToneEvent& t : recordedTones())
            if (t.hz == 1000 && t.ms == 225) ++n;
        return n;
    }
    static std::string padded(const char* call) {
        std::string s = call;
        s.resize(10, ' ');
        return s;
    }
    static void expectAt(int current, int cursorRow) {
        EXPECT_EQ(gMainLoop.current, current);
        EXPECT_EQ(gMainLoop.cursorRow, cursorRow);
    }
};

TEST_F(MainLoopTest, EmptyLogStartsOnANewRecordZero) {
    queueTestKeys({KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(gLog.count, 1);
    EXPECT_TRUE(gLog.lastRowWaiting);
    EXPECT_EQ(contactCount(), 0);
    EXPECT_STREQ(recordAt(0).call, "OH");
    EXPECT_EQ(recordAt(0).band, 80);
}

TEST_F(MainLoopTest, PagingAndEndsTable) {
    fill(20);
    struct Step {
        int key, current, cursorRow;
    };
    const Step steps[] = {
        {KEY_PGDN, 6, 0},       {KEY_PGDN, 12, 0},      {KEY_PGDN, 18, 4},  {KEY_PGDN, 19, 5},
        {KEY_PGUP, 13, 5},      {KEY_PGUP, 7, 5},       {KEY_PGUP, 1, 1},   {KEY_PGUP, 0, 0},
        {KEY_CTRL_PGDN, 19, 5}, {KEY_CTRL_PGUP, 0, 0},  {KEY_DOWN, 1, 1},   {KEY_UP, 0, 0},
        {KEY_UP, 0, 0},
    };
    bool first = true;
    for (const Step& s : steps) {
        queueTestKeys({s.key});
        runMainLoopSteps(1, first);
        first = false;
        SCOPED_TRACE(s.key);
        expectAt(s.current, s.cursorRow);
    }
    EXPECT_EQ(gLog.count, 20);
}

TEST_F(MainLoopTest, PageDownNearTheEndKeepsTheWindowFilled) {
    fill(20);
    queueTestKeys({KEY_PGDN, KEY_PGDN, KEY_PGDN});
    runMainLoopSteps(3);
    expectAt(18, 4);
    EXPECT_EQ(logRowText(0).substr(6, 10), padded(recordAt(14).call));
    EXPECT_EQ(logRowText(5).substr(6, 10), padded(recordAt(19).call));
}

TEST_F(MainLoopTest, DownPastTheBottomRowScrolls) {
    fill(8);
    queueTestKeys({KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN});
    runMainLoopSteps(6);
    expectAt(6, 5);
    EXPECT_EQ(logRowText(0).substr(6, 10), padded(recordAt(1).call));
    EXPECT_EQ(logRowText(5).substr(6, 10), padded(recordAt(6).call));
}

TEST_F(MainLoopTest, UpOnAnUntouchedNewRowRemovesIt) {
    fill(2);
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER, KEY_UP});
    runMainLoopSteps(3);
    EXPECT_EQ(gLog.count, 2);
    EXPECT_FALSE(gLog.lastRowWaiting);
    expectAt(1, 1);
    EXPECT_EQ(logRowText(2).substr(6, 10), "          ");
}

TEST_F(MainLoopTest, LeavingTheWaitingRowByPagingDropsIt) {
    fill(3);
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER, KEY_CTRL_PGUP});
    runMainLoopSteps(3);
    EXPECT_EQ(gLog.count, 3);
    EXPECT_FALSE(gLog.lastRowWaiting);
    expectAt(0, 0);
}

TEST_F(MainLoopTest, TabThroughAnUntouchedRowStoresNothing) {
    queueTestKeys({KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB});
    runMainLoopSteps(1);
    EXPECT_EQ(gLog.count, 1);
    EXPECT_TRUE(gLog.lastRowWaiting);
    EXPECT_EQ(contactCount(), 0);
}

TEST_F(MainLoopTest, CtrlNInsertsAboveAndTheInsertedRowIsAContact) {
    fill(3);
    std::string second = recordAt(1).call;
    queueTestKeys({KEY_DOWN, KEY_CTRL_N, KEY_CTRL_PGUP});
    runMainLoopSteps(3);
    EXPECT_EQ(gLog.count, 4);
    EXPECT_STREQ(recordAt(1).call, "OH");
    EXPECT_EQ(std::string(recordAt(2).call), second);
    EXPECT_EQ(contactCount(), 4);
    EXPECT_EQ(gScoring.totals.qsos, 4);
}

TEST_F(MainLoopTest, CtrlNOnTheWaitingRowDropsIt) {
    fill(2);
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER, KEY_CTRL_N});
    queueTestText("2XYZ");
    queueTestKeys({KEY_ENTER, KEY_CTRL_PGDN});
    runMainLoopSteps(5);
    EXPECT_EQ(gLog.count, 4);
    EXPECT_STREQ(recordAt(2).call, "OH2XYZ");
    EXPECT_STREQ(recordAt(3).call, "OH");
    EXPECT_TRUE(gLog.lastRowWaiting);
    EXPECT_EQ(contactCount(), 3);
}

TEST_F(MainLoopTest, CtrlYDeletesWithRescoring) {
    fill(3);
    std::string second = recordAt(1).call;
    queueTestKeys({KEY_CTRL_Y});
    runMainLoopSteps(1);
    EXPECT_EQ(gLog.count, 2);
    EXPECT_EQ(std::string(recordAt(0).call), second);
    EXPECT_EQ(gScoring.totals.qsos, 2);
    EXPECT_EQ(logRowText(0).substr(6, 10), padded(second.c_str()));
    EXPECT_EQ(logRowText(2).substr(6, 10), "          ");
}

TEST_F(MainLoopTest, DeletingTheOnlyRecordLeavesANewRecordZero) {
    fill(1);
    queueTestKeys({KEY_F11, KEY_ENTER, KEY_CTRL_PGDN});
    runMainLoopSteps(2);
    EXPECT_EQ(gLog.count, 1);
    EXPECT_TRUE(gLog.lastRowWaiting);
    EXPECT_STREQ(recordAt(0).call, "OH");
    EXPECT_TRUE(heard(600));  // ENTER on the new untouched record
    EXPECT_EQ(gScoring.totals.qsos, 0);
}

TEST_F(MainLoopTest, CtrlYOnTheWaitingRowWithdrawsNothing) {
    fill(2);
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER, KEY_CTRL_Y, KEY_CTRL_PGDN});
    runMainLoopSteps(4);
    EXPECT_EQ(gLog.count, 3);
    EXPECT_EQ(gScoring.totals.qsos, 2);
    EXPECT_TRUE(gLog.lastRowWaiting);
}

TEST_F(MainLoopTest, FullLogRefusesTheNextContactAndWarnsOnceAtFiftyLeft) {
    resetLog(60);  // holds 59 records
    fill(8);
    recordedTones().clear();
    // To the last contact, ENTER: record 8 opens (count 9); type and ENTER:
    // record 9 opens, count 10 = capacity - 50 warns (the error box takes ' ').
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER});
    queueTestText("2AA");
    queueTestKeys({KEY_ENTER, ' '});
    queueTestText("2AB");
    queueTestKeys({KEY_ENTER, KEY_CTRL_PGDN});
    runMainLoopSteps(5);
    EXPECT_EQ(gLog.count, 11);
    EXPECT_EQ(errorBoxes(), 1);

    SetUp();
    resetLog(60);
    fill(59);
    recordedTones().clear();
    queueTestKeys({KEY_CTRL_PGDN, KEY_ENTER, ' ', KEY_UP});
    runMainLoopSteps(3);
    EXPECT_EQ(gLog.count, 59);
    EXPECT_EQ(errorBoxes(), 1);
    expectAt(57, 4);
}

TEST_F(MainLoopTest, FullLogRefusesCtrlN) {
    resetLog(60);
    fill(59);
    recordedTones().clear();
    queueTestKeys({KEY_CTRL_N, ' ', KEY_CTRL_PGUP});
    runMainLoopSteps(2);
    EXPECT_EQ(gLog.count, 59);
    EXPECT_EQ(errorBoxes(), 1);
}

TEST_F(MainLoopTest, NewLogFromTheMenuEmptiesTheLogAndAsksTheUserInformation) {
    fill(3);
    gLog.contestDay = 1;
    gLog.contestMonth = 1;
    gEditorHooks.mainMenu = [] { return NEW_LOG; };
    // F10 gives NEW_LOG; the user-information form is left with Esc.
    queueTestKeys({KEY_F10, KEY_ESC});
    runMainLoopSteps(1);
    EXPECT_EQ(gLog.count, 1);
    EXPECT_TRUE(gLog.lastRowWaiting);
    EXPECT_EQ(contactCount(), 0);
    expectAt(0, 0);
    ClockReading today = readDosClock();
    EXPECT_EQ(gLog.contestDay, today.day);
    EXPECT_EQ(gLog.contestMonth, today.month);
    EXPECT_EQ(gLog.contestYear, today.year - 1900);
}

TEST_F(MainLoopTest, CtrlRRedrawsTheScreenAndRecounts) {
    fill(3);
    gScoring.totals.qsos = 99;
    for (int c = 0; c < 80; ++c) gVideo.cells[12][c].ch = 'Z';
    queueTestKeys({KEY_CTRL_R});
    runMainLoopSteps(1);
    EXPECT_EQ(gScoring.totals.qsos, 3);
    EXPECT_EQ(screenText(12, 0, 2), std::string("┌─"_cp));
}

TEST_F(MainLoopTest, OutOfMemoryInAWindowRestartsTheLoop) {
    fill(3);
    queueTestKeys({KEY_DOWN, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB});  // band field of record 1
    gEditorHooks.cwKey = [](int) { gScreen.failWindowAllocations = true; };
    queueTestKeys({KEY_F1, KEY_CTRL_F, 'x'});  // Ctrl-F's window fails; 'x' answers FATAL ERROR 102
    queueTestKeys({KEY_CTRL_PGDN});
    gEditorHooks.setSideWindowMode = [](int) { gScreen.failWindowAllocations = false; };
    // After the restart the loop is on the first record again; Alt-M lets
    // windows open again, Ctrl-PgDn ends the run.
    queueTestKeys({KEY_ALT_M});
    runMainLoopSteps(2);
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_EQ(gLog.count, 3);
    EXPECT_GE(gMainLoop.current, 0);
}
}  // namespace

namespace {
// FATAL ERROR 102 in a question asked from the main menu: the question, the
// menu and the editor return one by one (the save question is not taken as
// a yes on the way), and the main loop starts again on the first record.
struct DeepFailure {
    static inline int reads = 0;
    static inline bool sawMessage = false;
    static void onKeyRead() {
        ++reads;
        if (reads == 3) gScreen.failWindowAllocations = true;  // the main menu reads Q
        if (reads == 4) {  // the key that answers the message
            std::string top;
            for (int c = 0; c < 39; ++c) top += static_cast<char>(gVideo.cells[0][c].ch);
            sawMessage = top == "*** FATAL ERROR 102: Out of memory! ***";
            gScreen.failWindowAllocations = false;
        }
    }
};

TEST_F(MainLoopTest, OutOfMemoryInAMenuQuestionReturnsToTheLoopAndRestarts) {
    fill(3);
    gLog.logModified = true;
    gEditorHooks.mainMenu = mainMenu;
    static bool quitCalled;
    quitCalled = false;
    gEditorHooks.quitProgram = [](int) { quitCalled = true; };
    DeepFailure::reads = 0;
    DeepFailure::sawMessage = false;
    setKeyReadObserver(DeepFailure::onKeyRead);
    // Ctrl-PgDn to the last record; F10, Q: the save question's window
    // fails, 'x' answers the message; after the restart Down moves from
    // record 0.
    queueTestKeys({KEY_CTRL_PGDN, KEY_F10, 'q', 'x', KEY_DOWN});
    runMainLoopSteps(2);
    setKeyReadObserver(nullptr);
    EXPECT_TRUE(DeepFailure::sawMessage);
    EXPECT_FALSE(quitCalled);
    EXPECT_TRUE(gLog.logModified);
    EXPECT_EQ(testKeysLeft(), 0);
    expectAt(1, 1);
    EXPECT_FALSE(gScreen.restartPending);
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_EQ(gScreen.attrDepth, 0);
    EXPECT_EQ(gLog.count, 3);
    // The whole screen was drawn again, and no stack error was shown.
    EXPECT_EQ(screenText(12, 0, 2), std::string("┌─"_cp));
    EXPECT_EQ(screenText(0, 0, 39).find("INTERNAL"), std::string::npos);
}
}  // namespace

namespace {
// FATAL ERROR 102 while a new row is being typed: the restart keeps what was
// typed rather than a contact with the new row's defaults.
TEST_F(MainLoopTest, OutOfMemoryRestartKeepsTheRowBeingTyped) {
    queueTestText("2ABC");
    gEditorHooks.cwKey = [](int) { gScreen.failWindowAllocations = true; };
    gEditorHooks.setSideWindowMode = [](int) { gScreen.failWindowAllocations = false; };
    // F1 makes windows fail, Alt-H's window then fails, 'x' answers the
    // FATAL ERROR; after the restart Alt-M lets windows open again.
    queueTestKeys({KEY_F1, KEY_ALT_H, 'x', KEY_ALT_M, KEY_CTRL_PGDN});
    runMainLoopSteps(1);
    EXPECT_EQ(testKeysLeft(), 0);
    ASSERT_EQ(gLog.count, 1);
    EXPECT_STREQ(recordAt(0).call, "OH2ABC");
    EXPECT_EQ(gScoring.totals.qsos, 1);
    EXPECT_EQ(logRowText(0).substr(6, 10), padded("OH2ABC"));
}
}  // namespace
