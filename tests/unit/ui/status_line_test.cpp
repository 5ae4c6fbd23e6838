// SPDX-License-Identifier: GPL-3.0-or-later
// The status box lines, the date, clock and bottom lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/log_file.h"
#include "model/contest_rules.h"
#include "model/cw_state.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "ui/forms_test_util.h"
#include "ui/screen.h"
#include "ui/screen_layout.h"
#include "ui/status_line.h"

namespace {

// Sets the global records, calls showStatus, showStatusMarker, tickClock or the idle hook, and
// reads the outcome back from the cells of gVideo. Those records and the frozen clock are shared
// by the whole process, so SetUp resets them before each test and no test may lean on what another
// one left. showStatus draws the lines its flags ask for and leaves the clock cells blank;
// tickClock fills those in. The later tests put windows over the drawn cells, where covered text
// must stay as it is and the new state must show once the window is gone.
class StatusLine : public ::testing::Test {
protected:
    // The clock is frozen at 22:15:07, which the expected date and clock strings build on. The
    // device and speed of gCw are cleared by hand, as none of the reset calls is for gCw.
    void SetUp() override {
        resetVideo();
        resetScreen();
        selectScheme(1);  // slots 17, 18, 24, 25 and 32 differ here
        resetSettings();
        resetLog(16);
        resetRules();
        resetLogFileState();
        resetStatusLine();
        gCw.activeDevice = 0;
        gCw.speed = 0;
        freezeClockAt("2026-05-01 22:15:07");
    }
    // The frozen clock and the gCw fields outlive the fixture object, so they are undone here for
    // whatever test runs next.
    void TearDown() override {
        releaseClock();
        gCw.activeDevice = 0;
        gCw.speed = 0;
    }
    // Reads n cells of a box line, starting two columns right of the box's left edge. Row 1 is the
    // insert line, row 2 the entry mode or a marker, row 3 the CW speed.
    static std::string boxLine(int row, int n) { return screenText(STATUS_BOX_X + 2, STATUS_BOX_Y + row, n); }
};

TEST_F(StatusLine, InsertModeAndEntryModeLines) {
    gScreen.insertMode = 1;
    gLog.entryMode = ENTRY_AC;
    showStatus(STATUS_INSERT | STATUS_ENTRY_MODE);
    EXPECT_EQ(boxLine(1, 18), "   Insert: ON     ");
    EXPECT_EQ(boxLine(2, 19), "    Moodi: AC      ");
    EXPECT_TRUE(allCellsHaveAttr(STATUS_BOX_X + 2, STATUS_BOX_Y + 1, 18, colour(17)));
    gScreen.insertMode = 0;
    // Changed without passing its flag below, so a redraw that ignored the flags would show IC in
    // row 2.
    gLog.entryMode = ENTRY_IC;
    showStatus(STATUS_INSERT);
    EXPECT_EQ(boxLine(1, 18), "   Insert: OFF    ");
    EXPECT_EQ(boxLine(2, 19), "    Moodi: AC      ");  // only the insert line was asked for
}

TEST_F(StatusLine, CwSpeedLineOnlyWithAnOpenDevice) {
    gCw.activeDevice = 1;
    gCw.speed = 95;
    showStatus(STATUS_CW_SPEED);
    EXPECT_EQ(boxLine(3, 14), "CW-nopeus: 95 ");
    // The speed stays 95, so the line must go blank because of the device alone. All 14 cells have
    // to be overwritten, or digits of the old speed would remain.
    gCw.activeDevice = 0;
    showStatus(STATUS_CW_SPEED);
    EXPECT_EQ(boxLine(3, 14), std::string(14, ' '));
}

TEST_F(StatusLine, KeyboardSendingMarkerAloneInItsSlot) {
    showStatus(STATUS_INSERT | STATUS_ENTRY_MODE);
    std::string insertLine = boxLine(1, 18);
    showStatus(STATUS_KEYBOARD_SENDING);
    // The text fills the 19 cells exactly because _cp gives one byte for each letter; in UTF-8 its
    // four umlauts would make it 23 bytes.
    EXPECT_EQ(boxLine(2, 19), std::string("Näppäimistöltä anto"_cp));
    EXPECT_TRUE(allCellsHaveAttr(STATUS_BOX_X + 2, STATUS_BOX_Y + 2, 19, colour(18)));
    EXPECT_EQ(boxLine(1, 18), insertLine);
    EXPECT_EQ(screenText(0, FILE_LINE_ROW, 8), std::string(8, ' '));  // no bottom lines
}

TEST_F(StatusLine, MarkerStaysThroughRedrawsUntilTakenAway) {
    showStatusMarker("Puheviesti F1");
    EXPECT_EQ(boxLine(2, 19), "Puheviesti F1      ");
    EXPECT_TRUE(allCellsHaveAttr(STATUS_BOX_X + 2, STATUS_BOX_Y + 2, 19, colour(18)));
    showStatus(STATUS_ALL);  // Ctrl-R, a menu's end
    EXPECT_EQ(boxLine(2, 19), "Puheviesti F1      ");
    // An empty text ends the marker and gives row 2 back to the entry mode line, with colour slot
    // 17 in place of the marker's 18.
    showStatusMarker("");
    EXPECT_EQ(boxLine(2, 19), "    Moodi: IC      ");
    EXPECT_TRUE(allCellsHaveAttr(STATUS_BOX_X + 2, STATUS_BOX_Y + 2, 19, colour(17)));
}

TEST_F(StatusLine, MarkerChangedUnderAWindowShowsWhenItCloses) {
    showStatusMarker("Puheviesti F1");
    openWindow(STATUS_BOX_X + 4, STATUS_BOX_Y, 10, 4, nullptr, WINDOW_STYLE_NEW);
    // A window 10 wide takes 12 columns with its frame, here STATUS_BOX_X + 4 to + 15. The box
    // line starts at + 2, so its first two cells stay in view.
    std::string covered = screenText(STATUS_BOX_X + 4, STATUS_BOX_Y + 2, 12);
    showStatusMarker("");  // the message ended while the window is open
    EXPECT_EQ(screenText(STATUS_BOX_X + 4, STATUS_BOX_Y + 2, 12), covered);  // the window keeps its text
    EXPECT_EQ(boxLine(2, 2), "  ");                                         // the uncovered cells follow
    // Giving back just the cells saved at opening would leave pieces of the marker in the line;
    // the whole mode line must appear although it was drawn under the window.
    closeWindow();
    EXPECT_EQ(boxLine(2, 19), "    Moodi: IC      ");
}

TEST_F(StatusLine, FullRedrawShowsDateClockAreaAndBottomLines) {
    std::strcpy(gUserInfo.operatorName, "Matti Meikäläinen"_cp);
    std::strcpy(gUserInfo.ownCall, "OH1AA");
    gLog.contestDay = 3;
    gLog.contestMonth = 4;
    gLog.contestYear = 126;  // 2026 is shown as 26
    gRules.selectedContest = 0;
    showStatus(STATUS_ALL);
    EXPECT_EQ(screenText(DATE_COLUMN, CLOCK_ROW, 10), "01.05.2026");
    EXPECT_TRUE(allCellsHaveAttr(DATE_COLUMN, CLOCK_ROW, 10, colour(24)));
    // A full redraw gives the clock cells their colour but no digits. tickClock later writes
    // characters only, so the colour has to be in place from here.
    EXPECT_EQ(screenText(CLOCK_COLUMN, CLOCK_ROW, 8), std::string(8, ' '));
    EXPECT_TRUE(allCellsHaveAttr(CLOCK_COLUMN, CLOCK_ROW, 8, colour(25)));

    // With no log name set the placeholder is shown, and blanks fill the line: 10 + 15 + 31 = 56
    // cells.
    EXPECT_EQ(screenText(0, FILE_LINE_ROW, 56), "Tiedosto: " + std::string("<UUSI TIEDOSTO>") + std::string(31, ' '));
    char contest[80];
    // The name is padded to 32 cells and three blanks follow, so the date starts at column 35 and
    // the line is 32 + 3 + 8 = 43 cells long.
    std::snprintf(contest, sizeof contest, "%-32s   03.04.26", BUILTIN_CONTESTS[0].name);
    EXPECT_EQ(screenText(0, CONTEST_LINE_ROW, 43), contest);
    std::string user = std::string("Käyttäjä: Matti Meikäläinen (OH1AA)"_cp);
    EXPECT_EQ(screenText(0, USER_LINE_ROW, 54), user + std::string(54 - user.size(), ' '));
    EXPECT_TRUE(allCellsHaveAttr(0, USER_LINE_ROW, 54, colour(32)));
    EXPECT_TRUE(allCellsHaveAttr(0, FILE_LINE_ROW, 56, colour(32)));
}

TEST_F(StatusLine, LongLogNameIsCutAt46Characters) {
    std::string name(60, 'A');
    // Running letters instead of one repeated letter, so that text taken from the wrong place in
    // the name would be noticed.
    for (int i = 0; i < 60; ++i) name[i] = static_cast<char>('A' + i % 26);
    std::snprintf(gLogFile.currentLogName, sizeof gLogFile.currentLogName, "%s", name.c_str());
    // A mark in the first cell after the line: 10 cells of label and 46 of name fill columns 0 to
    // 55, so column 56 must survive the redraw.
    gVideo.cells[FILE_LINE_ROW][56].ch = '#';
    showStatus(STATUS_ALL);
    EXPECT_EQ(screenText(0, FILE_LINE_ROW, 56), "Tiedosto: " + name.substr(0, 46));
    EXPECT_EQ(gVideo.cells[FILE_LINE_ROW][56].ch, '#');
}

TEST_F(StatusLine, ContestYearBefore2000KeepsTwoDigits) {
    gLog.contestYear = 92;
    gLog.contestDay = 12;
    gLog.contestMonth = 11;
    showStatus(STATUS_ALL);
    EXPECT_EQ(screenText(35, CONTEST_LINE_ROW, 8), "12.11.92");
}

TEST_F(StatusLine, TildeInANameIsShownNotTakenAsAnAttribute) {
    std::strcpy(gUserInfo.operatorName, "A~B");
    gUserInfo.ownCall[0] = 0;
    showStatus(STATUS_ALL);
    EXPECT_EQ(screenText(10, USER_LINE_ROW, 6), "A~B ()");
}

TEST_F(StatusLine, TickClockWritesOnlyWhenTheSecondChanged) {
    showStatus(STATUS_ALL);
    // 22:15:07 plus three hours passes midnight, so the hour must wrap to 01 and not show 25.
    gSettings.gmtOffsetHours = 3;
    tickClock();
    EXPECT_EQ(screenText(CLOCK_COLUMN, CLOCK_ROW, 8), "01:15:07");
    EXPECT_TRUE(allCellsHaveAttr(CLOCK_COLUMN, CLOCK_ROW, 8, colour(25)));
    EXPECT_EQ(gStatusLine.lastShownSecond, 7);
    // Spoils a cell on purpose: if the second tick wrote anything, the X would be replaced by the
    // 0 of 01:15:07.
    gVideo.cells[CLOCK_ROW][CLOCK_COLUMN].ch = 'X';
    tickClock();  // same second: nothing written
    EXPECT_EQ(gVideo.cells[CLOCK_ROW][CLOCK_COLUMN].ch, 'X');
}

TEST_F(StatusLine, TickClockKeepsTheCellAttributes) {
    // Sets an attribute of the test's own, so a tick that wrote colours along with the digits
    // would be caught.
    for (int i = 0; i < CLOCK_CELLS; ++i) gVideo.cells[CLOCK_ROW][CLOCK_COLUMN + i].attr = 0x5a;
    tickClock();
    EXPECT_EQ(screenText(CLOCK_COLUMN, CLOCK_ROW, 8), "22:15:07");
    EXPECT_TRUE(allCellsHaveAttr(CLOCK_COLUMN, CLOCK_ROW, 8, 0x5a));
}

TEST_F(StatusLine, InstalledHookRunsTheClockWhileWaitingForAKey) {
    useTestKeys(true);
    installClockIdleHook();
    waitKey();  // the empty test queue ends the wait after idle turns
    EXPECT_EQ(screenText(CLOCK_COLUMN, CLOCK_ROW, 8), "22:15:07");
    // Hook and test keys are global; left in place, the hook would go on writing the clock during
    // key waits of later tests.
    setClockIdleHook(nullptr);
    useTestKeys(false);
}

// Windows the program opens while keys are read with the clock running, and
// what of the clock stays in view: the view and the information windows
// cover all of it, the error box its last five cells, menus none.
TEST_F(StatusLine, ClockWritesOnlyTheCellsNoWindowCovers) {
    struct Case {
        const char* name;
        int x, y, width, height;
        const char* shown;  // the clock row's columns 19-26 after a tick; '.' = the window's cell
    } cases[] = {
        {"log view", 0, 0, 78, 23, "........"},
        {"information window", 9, 0, 60, 23, "........"},
        {"error box", 22, 10, 48, 3, "22:....."},
        {"ask box", 17, 10, 46, 3, "........"},
        {"menu", 58, 0, 20, 12, "22:15:08"},
        {"keyboard sending", 0, 22, 78, 1, "22:15:08"},
    };
    for (const Case& c : cases) {
        showStatus(STATUS_ALL);
        tickClock();
        ASSERT_EQ(screenText(CLOCK_COLUMN, CLOCK_ROW, 8), "22:15:07") << c.name;
        openWindow(c.x, c.y, c.width, c.height, "Ikkuna", WINDOW_STYLE_NEW);
        // What the window itself shows in the clock's cells, taken before the tick; the dots in
        // the table stand for these characters.
        std::string window = screenText(CLOCK_COLUMN, CLOCK_ROW, 8);
        // The second has to move on, since a tick within the second already shown writes nothing
        // and the case would prove nothing.
        freezeClockAt("2026-05-01 22:15:08");
        tickClock();
        std::string expected;
        // For the error box at column 22, columns 19 to 21 are free and give "22:", and the other
        // five characters must be the window's own.
        for (int i = 0; i < CLOCK_CELLS; ++i) expected += c.shown[i] == '.' ? window[i] : c.shown[i];
        EXPECT_EQ(screenText(CLOCK_COLUMN, CLOCK_ROW, 8), expected) << c.name;
        closeWindow();
        // The next case expects 22:15:07 after its first tick, so the time goes back and the
        // status record starts afresh.
        freezeClockAt("2026-05-01 22:15:07");
        resetStatusLine();
    }
}

TEST_F(StatusLine, ClockIsWrittenAgainAsSoonAsTheCoveringWindowCloses) {
    showStatus(STATUS_ALL);
    tickClock();
    openWindow(0, 0, 78, 23, "Loki", WINDOW_STYLE_NEW);
    openWindow(5, 3, 56, 8, "Toinen", WINDOW_STYLE_NEW);  // a dialog over the view
    freezeClockAt("2026-05-01 22:15:09");
    tickClock();
    closeWindow();
    tickClock();
    // The inside of the view holds character 0, not blanks, so the expected string is eight NULs.
    EXPECT_EQ(screenText(CLOCK_COLUMN, CLOCK_ROW, 8), std::string(8, '\0')) << "the view still covers the clock";
    closeWindow();  // gives back the cells as they were at 22:15:07
    EXPECT_EQ(screenText(CLOCK_COLUMN, CLOCK_ROW, 8), "22:15:07");
    // A tick under the window must not count its second as shown; otherwise this tick would find
    // second 9 already done and leave 22:15:07 standing.
    tickClock();  // the same second as the ticks under the window
    EXPECT_EQ(screenText(CLOCK_COLUMN, CLOCK_ROW, 8), "22:15:09");
    EXPECT_TRUE(allCellsHaveAttr(CLOCK_COLUMN, CLOCK_ROW, 8, colour(25)));
}

}  // namespace
