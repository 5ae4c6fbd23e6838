// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "ui/ui_test_support.h"

namespace {

class ScreenWindows : public UiTest {};

int restarts = 0;
void countRestart() { ++restarts; }

TEST_F(ScreenWindows, FrameCornersEdgesAndInterior) {
    setWindowColours(0x10, 0x1e, 0x1f);
    openWindow(10, 5, 6, 2, nullptr, WINDOW_STYLE_NEW);
    EXPECT_EQ(ch(10, 5), 201);
    EXPECT_EQ(ch(17, 5), 187);
    EXPECT_EQ(ch(10, 8), 200);
    EXPECT_EQ(ch(17, 8), 188);
    for (int x = 11; x <= 16; ++x) {
        EXPECT_EQ(ch(x, 5), 205);
        EXPECT_EQ(ch(x, 8), 205);
        EXPECT_EQ(attr(x, 5), 0x1e);
        for (int y = 6; y <= 7; ++y) {
            EXPECT_EQ(ch(x, y), 0);
            EXPECT_EQ(attr(x, y), 0x10);
        }
    }
    for (int y = 6; y <= 7; ++y) {
        EXPECT_EQ(ch(10, y), 186);
        EXPECT_EQ(ch(17, y), 186);
    }
    EXPECT_EQ(ch(18, 5), ' ');  // outside untouched
    // The interior is the text region; the next window gets the defaults again.
    EXPECT_EQ(gScreen.region.left, 12);
    EXPECT_EQ(gScreen.region.top, 7);
    EXPECT_EQ(gScreen.region.right, 17);
    EXPECT_EQ(gScreen.region.bottom, 8);
    EXPECT_EQ(gScreen.windowFrame, colour(34));
    EXPECT_EQ(gScreen.windowTitle, colour(35));
    EXPECT_EQ(gScreen.windowBack, backColour(33));
    EXPECT_EQ(gScreen.windowDepth, 1);
}

TEST_F(ScreenWindows, TitleLayout) {
    struct Case {
        int width;
        const char* title;
        const char* topEdge;  // columns x .. x+width+1, '=' for 205, '<' '>' corners
    } cases[] = {
        {10, "ABC", "<== ABC ===>"},      // n = (10-3-2)/2 = 2
        {7, "ABCDE", "< ABCDE >"},       // n = 0: no leading line
        {4, "ABCDEFG", "< ABCDEFG "},     // longer than width-2: runs on over the corner
        {6, "", "<==  ==>"},  // an empty title still gets its blanks
    };
    for (const Case& c : cases) {
        resetVideo();
        resetScreen();
        openWindow(0, 0, c.width, 1, c.title, WINDOW_STYLE_NEW);
        std::string edge;
        for (size_t i = 0; i < std::strlen(c.topEdge); ++i) {
            uint8_t v = ch(static_cast<int>(i), 0);
            edge += v == 205 ? '=' : v == 201 ? '<' : v == 187 ? '>' : static_cast<char>(v);
        }
        EXPECT_EQ(edge, c.topEdge) << c.title;
        closeWindow();
    }
}

TEST_F(ScreenWindows, TitleInTitleColour) {
    setWindowColours(0x00, 0x0e, 0x4f);
    openWindow(0, 0, 10, 1, "ABC", WINDOW_STYLE_NEW);
    EXPECT_EQ(attr(4, 0), 0x4f);
    EXPECT_EQ(attr(5, 0), 0x4f);
    EXPECT_EQ(attr(2, 0), 0x0e);
    EXPECT_EQ(attr(9, 0), 0x0e);
}

TEST_F(ScreenWindows, NestedWindowsRestoreLayerByLayer) {
    fillPattern();
    gotoXY(7, 9);
    openWindow(5, 5, 20, 5, "Yksi", WINDOW_STYLE_NEW);
    printIn(0, 0, "first");
    VideoCell afterFirst[SCREEN_ROWS][SCREEN_COLUMNS];
    std::memcpy(afterFirst, gVideo.cells, sizeof afterFirst);
    TextRegion firstRegion = gScreen.region;

    openWindow(10, 7, 30, 6, "Kaksi", WINDOW_STYLE_NEW);
    printIn(0, 0, "second");
    closeWindow();
    EXPECT_EQ(std::memcmp(afterFirst, gVideo.cells, sizeof afterFirst), 0);
    EXPECT_EQ(gScreen.region.left, firstRegion.left);
    EXPECT_EQ(gScreen.region.top, firstRegion.top);

    closeWindow();
    EXPECT_TRUE(patternIntact());
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_EQ(gScreen.region.left, 1);
    EXPECT_EQ(gScreen.region.right, 80);
    EXPECT_EQ(gVideo.cursorX, 7);  // cursor back where it was
    EXPECT_EQ(gVideo.cursorY, 9);
}

TEST_F(ScreenWindows, PanelStyleNeitherPushesNorMovesTheRegion) {
    fillPattern();
    openWindow(2, 2, 10, 3, "Alla", WINDOW_STYLE_NEW);
    TextRegion before = gScreen.region;
    setWindowColours(0x30, 0x3b, 0x3e);
    openWindow(40, 12, 8, 2, "P", WINDOW_STYLE_PANEL);
    EXPECT_EQ(gScreen.windowDepth, 1);
    EXPECT_EQ(std::memcmp(&before, &gScreen.region, sizeof before), 0);
    EXPECT_EQ(ch(40, 12), 201);
    EXPECT_EQ(attr(40, 12), 0x3b);
    EXPECT_EQ(ch(41, 13), 0);
    EXPECT_EQ(attr(41, 13), 0x30);
    EXPECT_EQ(gScreen.windowFrame, colour(34));  // colours reset as for a window

    // Closing the window under it restores its own area only; the panel stays.
    closeWindow();
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_EQ(ch(2, 2), 'a' + 4);
    EXPECT_EQ(ch(40, 12), 201);
}

TEST_F(ScreenWindows, WindowOverTheScreenEdgeIsSafe) {
    fillPattern();
    openWindow(70, 20, 20, 10, "Reuna", WINDOW_STYLE_NEW);
    EXPECT_EQ(ch(70, 20), 201);
    closeWindow();
    EXPECT_TRUE(patternIntact());
}

TEST_F(ScreenWindows, CloseWithNothingOpenDoesNothing) {
    fillPattern();
    closeWindow();
    EXPECT_TRUE(patternIntact());
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(ScreenWindows, FifthWindowIsFatalError101) {
    EXPECT_EXIT(
        {
            for (int i = 0; i < 5; ++i) openWindow(i, i, 10, 2, nullptr, WINDOW_STYLE_NEW);
        },
        ::testing::ExitedWithCode(101), "");
}

TEST_F(ScreenWindows, OutOfMemoryShowsError102AndStartsTheWayBack) {
    restarts = 0;
    setOutOfMemoryRestart(countRestart);
    fillPattern();
    openWindow(5, 5, 10, 2, nullptr, WINDOW_STYLE_NEW);
    pushAttrs();
    gScreen.failWindowAllocations = true;
    queueTestKeys({'x', 'y'});
    EXPECT_FALSE(openWindow(6, 6, 10, 2, nullptr, WINDOW_STYLE_NEW));
    gScreen.failWindowAllocations = false;
    setOutOfMemoryRestart(nullptr);

    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(testKeysLeft(), 1);  // waited for one key
    EXPECT_EQ(text(0, 0, 39), "*** FATAL ERROR 102: Out of memory! ***");
    // The open windows were given back (the screen under them is whole), the
    // region is the whole screen; the attributes stay for their owners to pop.
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_EQ(ch(6, 6), 'a' + 12);
    EXPECT_EQ(gScreen.attrDepth, 1);
    EXPECT_EQ(gScreen.region.left, 1);
    EXPECT_EQ(gScreen.region.bottom, 25);
    EXPECT_TRUE(gScreen.restartPending);
}

// On the way back to the main loop every dialog returns without waiting:
// keys answer ESC (the queued ones stay for the restarted loop), questions
// are cancelled or answered no, and windows fail without a second message.
TEST_F(ScreenWindows, OnTheWayBackEveryDialogReturnsAtOnce) {
    gScreen.restartPending = true;
    queueTestKeys({'k'});
    EXPECT_EQ(readKey(), KEY_ESC);
    EXPECT_EQ(waitKey(), KEY_ESC);
    EXPECT_EQ(waitKeyOrEvent(), KEY_ESC);
    EXPECT_EQ(askYesNo(QUESTION_DEFAULT_YES, "Varmistus", "%s", "Tallennetaanko? ([K]/E)"), 0);
    EXPECT_EQ(askYesNo(QUESTION_ESC_CANCELS | QUESTION_DEFAULT_YES, "Varmistus", "%s", "?"), PICK_CANCELLED);
    EXPECT_EQ(errorBox("%s", "Virhe"), KEY_ESC);
    fillPattern();
    EXPECT_FALSE(openWindow(6, 6, 10, 2, nullptr, WINDOW_STYLE_NEW));
    closeWindow();
    EXPECT_TRUE(patternIntact());
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_EQ(gScreen.attrDepth, 0);
    EXPECT_EQ(testKeysLeft(), 1);
    EXPECT_TRUE(recordedTones().empty());
}

// The save buffers are reserved: the largest window, four deep, opens and
// gives every cell back.
TEST_F(ScreenWindows, FourFullScreenWindowsSaveAndRestoreEveryCell) {
    fillPattern();
    for (int i = 0; i < MAX_WINDOWS; ++i) EXPECT_TRUE(openWindow(-1, -1, 200, 200, "Iso", WINDOW_STYLE_NEW));
    for (int i = 0; i < MAX_WINDOWS; ++i) closeWindow();
    EXPECT_TRUE(patternIntact());
}

TEST_F(ScreenWindows, OutOfMemoryWithoutRestartEnds102) {
    EXPECT_EXIT(
        {
            gScreen.failWindowAllocations = true;
            queueTestKeys({'x'});
            openWindow(6, 6, 10, 2, nullptr, WINDOW_STYLE_NEW);
        },
        ::testing::ExitedWithCode(102), "");
}

TEST_F(ScreenWindows, SchemeZeroErrorBoxSlotsAreReverseVideo) {
    selectScheme(0);
    EXPECT_EQ(colour(73), 0x70);
    EXPECT_EQ(colour(74), 0x70);
    EXPECT_EQ(colour(75), 0x70);
    selectScheme(1);
    EXPECT_EQ(colour(73), 0x4c);
    EXPECT_EQ(colour(88), 0x2f);
    EXPECT_EQ(colour(5), 0x74);  // spares keep their values
    EXPECT_EQ(gScreen.windowFrame, 0x0e);  // the next window takes the new defaults
    selectScheme(7);             // a damaged setting gives scheme 0
    EXPECT_EQ(colour(75), 0x70);
}

TEST_F(ScreenWindows, BuiltInSchemesSpotChecks) {
    struct Slot {
        int index;
        uint8_t mono, colour;
    } slots[] = {{3, 0x07, 0x09}, {9, 0x0f, 0x20}, {18, 0x0f, 0x8f}, {26, 0x70, 0x7f}, {31, 0x70, 0x7f},
                 {34, 0x07, 0x0e}, {40, 0x70, 0x3f}, {45, 0x70, 0x0b}, {49, 0x70, 0x2f}, {54, 0x70, 0x4c},
                 {60, 0x70, 0x4c}, {62, 0x0f, 0x4b}, {67, 0x0f, 0x09}, {80, 0x0f, 0x1f}, {84, 0x07, 0x1c}};
    for (const Slot& s : slots) {
        EXPECT_EQ(BUILTIN_SCHEMES[0].slot[s.index], s.mono) << s.index;
        EXPECT_EQ(BUILTIN_SCHEMES[1].slot[s.index], s.colour) << s.index;
    }
}

TEST_F(ScreenWindows, AttributeStack) {
    setTextAttr(0x11);
    setMarkAttr(0x22);
    pushAttrs();
    setTextAttr(0x33);
    setMarkAttr(0x44);
    popAttrs();
    EXPECT_EQ(gScreen.normalAttr, 0x11);
    EXPECT_EQ(gScreen.markAttr, 0x22);

    // A ninth push saves nothing (INTERNAL ERROR #061); popping an empty stack
    // leaves the attributes and the depth (INTERNAL ERROR #062).
    for (int i = 0; i < 8; ++i) pushAttrs();
    setTextAttr(0x55);
    pushAttrs();
    EXPECT_EQ(gScreen.attrDepth, 8);
    EXPECT_EQ(text(0, 0, 20), "INTERNAL ERROR #061!");
    for (int i = 0; i < 8; ++i) popAttrs();
    EXPECT_EQ(gScreen.normalAttr, 0x11);
    setTextAttr(0x66);
    popAttrs();
    EXPECT_EQ(gScreen.attrDepth, 0);
    EXPECT_EQ(gScreen.normalAttr, 0x66);
    EXPECT_EQ(text(0, 0, 20), "INTERNAL ERROR #062!");
}

}  // namespace
