// SPDX-License-Identifier: GPL-3.0-or-later
// Every way of drawing moves video memory's drawn mark, so the flush that
// skips the cell comparison after an undrawn turn never misses a change.
// (The end-to-end tests run the program with KARVELO_CHECK_DRAWN=1, which
// stops it at any write that did not mark.)
#include "ui_test_support.h"

namespace {

class ScreenDrawn : public UiTest {};

TEST_F(ScreenDrawn, EveryDrawingCallMarks) {
    struct Case {
        const char* name;
        void (*draw)();
    } cases[] = {
        {"putCell", [] { putCell(3, 3, 'x', 0x07); }},
        {"printAt", [] { printAt(1, 1, "abc"); }},
        {"printIn", [] { printIn(0, 0, "abc"); }},
        {"fillCells", [] { fillCells(0, 0, 4, 4, 0x1f); }},
        {"clearRegion", [] { clearRegion(); }},
        {"openWindow", [] { openWindow(9, 4, 30, 6, "T", WINDOW_STYLE_NEW); }},
        {"closeWindow", [] { closeWindow(); }},  // the saved cells come back
        {"resetVideo", [] { resetVideo(); }},
    };
    for (const Case& c : cases) {
        uint32_t before = gVideo.drawn;
        c.draw();
        EXPECT_NE(before, gVideo.drawn) << c.name;
    }
}

TEST_F(ScreenDrawn, ReadingAndMovingTheCursorDoNotMark) {
    putCell(3, 3, 'x', 0x07);
    uint32_t before = gVideo.drawn;
    EXPECT_EQ('x', ch(3, 3));
    gotoXY(5, 5);
    EXPECT_EQ(before, gVideo.drawn);
}
}  // namespace
