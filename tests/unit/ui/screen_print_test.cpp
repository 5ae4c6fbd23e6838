// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp437.h"
#include "ui/ui_test_support.h"

namespace {

// Checks where the print calls put characters and attributes, and how they move the remembered
// print position. The tests write through the screen calls and then read the cells of the video
// memory directly. Positions given to printIn and gotoXY count from the interior of the open
// window, while printAt uses screen cells. Upcasing and the insert mode cursor are covered at the
// end.
class ScreenPrint : public UiTest {};

TEST_F(ScreenPrint, PrintInLineFeedAndLastPosition) {
    openWindow(9, 4, 30, 6, nullptr, WINDOW_STYLE_NEW);  // interior from (10, 5)
    setTextAttr(0x1e);
    // Column 10 + 5 = 15 and row 5 + 2 = 7. The line feed returns to column 15, where the text
    // began, not to the window's left edge.
    printIn(5, 2, "A\nB");
    EXPECT_EQ(ch(15, 7), 'A');
    EXPECT_EQ(ch(15, 8), 'B');
    EXPECT_EQ(attr(15, 8), 0x1e);
    EXPECT_EQ(gScreen.lastY, 3);
    EXPECT_EQ(gScreen.lastX, 6);

    // -1 continues at lastX / lastY.
    printIn(-1, -1, "CD");
    EXPECT_EQ(ch(16, 8), 'C');
    EXPECT_EQ(ch(17, 8), 'D');
    EXPECT_EQ(gScreen.lastX, 8);
    printIn(0, -1, "E");
    EXPECT_EQ(ch(10, 8), 'E');
    EXPECT_EQ(gScreen.lastX, 1);
}

TEST_F(ScreenPrint, TildePairsSetTheAttributeAndTakeNoCell) {
    setTextAttr(0x07);
    // The second %c puts a zero byte inside the formatted text, so its length cannot be found by
    // looking for a terminator.
    printIn(0, 0, "a~%cb~%cc", 0x4f, 0x00);
    EXPECT_EQ(text(0, 0, 3), "abc");
    EXPECT_EQ(attr(0, 0), 0x07);
    EXPECT_EQ(attr(1, 0), 0x4f);
    EXPECT_EQ(attr(2, 0), 0x00);  // attribute 0 does not end the text
    EXPECT_EQ(gScreen.lastX, 3);
}

TEST_F(ScreenPrint, PrintAtIsAbsoluteAndLeavesLastAlone) {
    openWindow(9, 4, 30, 6, nullptr, WINDOW_STYLE_NEW);
    // Values that printing "xy\nz" at (3, 1) would not leave behind, so a change to either one
    // shows.
    gScreen.lastX = 4;
    gScreen.lastY = 2;
    printAt(3, 1, "xy\nz");
    EXPECT_EQ(text(3, 1, 2), "xy");
    EXPECT_EQ(ch(3, 2), 'z');
    EXPECT_EQ(gScreen.lastX, 4);
    EXPECT_EQ(gScreen.lastY, 2);
}

TEST_F(ScreenPrint, PrintMarkedShowsBracketedLetterInMarkAttr) {
    setTextAttr(0x17);
    setMarkAttr(0x4c);
    // The brackets take no cells: 7 + 9 = 16 characters from column 2 end before column 18, and
    // the marked 'd' is at index 3.
    printMarked(2, 3, "Koh[d]e: %s", "KIRJOITIN");
    EXPECT_EQ(text(2, 3, 16), "Kohde: KIRJOITIN");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(attr(2 + i, 3), i == 3 ? 0x4c : 0x17) << i;
    EXPECT_EQ(ch(18, 3), ' ');
    EXPECT_EQ(gScreen.lastX, 18);
}

TEST_F(ScreenPrint, BracketsFromArgumentsAreMarksToo) {
    setTextAttr(0x07);
    setMarkAttr(0x70);
    printMarked(0, 0, "%s", "x[y]z");
    EXPECT_EQ(text(0, 0, 3), "xyz");
    EXPECT_EQ(attr(1, 0), 0x70);
    EXPECT_EQ(attr(2, 0), 0x07);
}

TEST_F(ScreenPrint, TextIsCutAt127Characters) {
    std::string longText(300, 'x');
    printAt(0, 0, "%s", longText.c_str());  // runs past the row end: cells off screen are dropped
    EXPECT_EQ(text(0, 0, 80), std::string(80, 'x'));
    EXPECT_EQ(ch(0, 1), ' ');
    printIn(0, 5, "%s", longText.c_str());
    // The position counts characters past the right edge too, though their cells are dropped.
    EXPECT_EQ(gScreen.lastX, 127);
    std::string marks;
    for (int i = 0; i < 100; ++i) marks += "[a]";
    printMarked(0, 10, "%s", marks.c_str());  // formatted to 127, then cut at 127 after the codes
    EXPECT_LE(gScreen.lastX, 127);
    EXPECT_GT(gScreen.lastX, 0);
}

TEST_F(ScreenPrint, PlainPrintKeepsTildesAndPercents) {
    printPlainAt(1, 1, "~A%s[x]", 0x1f);
    EXPECT_EQ(text(1, 1, 7), "~A%s[x]");
    EXPECT_EQ(attr(1, 1), 0x1f);
}

TEST_F(ScreenPrint, GotoXYIsRegionRelative) {
    openWindow(9, 4, 30, 6, nullptr, WINDOW_STYLE_NEW);
    // The video cursor is counted from 0 on the screen (10 + 3 = 13), the region's own cursor from
    // 1 inside the window (3 + 1 = 4).
    gotoXY(3, 2);
    EXPECT_EQ(gVideo.cursorX, 13);
    EXPECT_EQ(gVideo.cursorY, 7);
    EXPECT_EQ(gScreen.region.cursorX, 4);
    EXPECT_EQ(gScreen.region.cursorY, 3);
}

TEST_F(ScreenPrint, UpcaseTable) {
    // '`' and '{' are the neighbours of 'a' and 'z' in ASCII, so they catch a range that is one
    // too wide.
    struct Case {
        uint8_t in, out;
    } cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {0x84, 0x8E}, {0x94, 0x99},
                 {0x86, 0x8F}, {0x81, 0x9A}, {0x8E, 0x8E}, {0x82, 0x82}, {'{', '{'}, {'`', '`'}};
    for (const Case& c : cases) EXPECT_EQ(upcase(c.in), c.out) << int(c.in);
    EXPECT_EQ(upcase(static_cast<uint8_t>("å"_cp[0])), static_cast<uint8_t>("Å"_cp[0]));
    EXPECT_EQ(upcase(static_cast<uint8_t>("ü"_cp[0])), static_cast<uint8_t>("Ü"_cp[0]));
}

TEST_F(ScreenPrint, InsertModeCursorShapes) {
    struct Case {
        bool mono;
        int onStart, onEnd, offStart, offEnd;
    } cases[] = {{true, 9, 12, 11, 12}, {false, 4, 7, 6, 7}};
    for (const Case& c : cases) {
        // Set before initScreen, because the cursor lines expected below depend on the display
        // type.
        gVideo.monochrome = c.mono;
        resetScreen();
        initScreen();
        EXPECT_EQ(gScreen.insertMode, 1);
        toggleInsertMode();
        EXPECT_EQ(gScreen.insertMode, 0);
        EXPECT_EQ(gVideo.cursorStartLine, c.offStart);
        EXPECT_EQ(gVideo.cursorEndLine, c.offEnd);
        toggleInsertMode();
        EXPECT_EQ(gScreen.insertMode, 1);
        EXPECT_EQ(gVideo.cursorStartLine, c.onStart);
        EXPECT_EQ(gVideo.cursorEndLine, c.onEnd);
    }
}

}  // namespace
