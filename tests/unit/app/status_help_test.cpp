// SPDX-License-Identifier: GPL-3.0-or-later
// The Alt-H command list: its lines and the key names in their own slot.
#include <gtest/gtest.h>

#include <string>

#include "app/help_screen.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "ui/forms_test_util.h"
#include "ui/screen.h"

namespace {

class StatusHelpScreen : public ::testing::Test {
protected:
    void SetUp() override {
        resetVideo();
        resetScreen();
        selectScheme(1);
        useTestKeys(true);
    }
    void TearDown() override { useTestKeys(false); }
};

TEST_F(StatusHelpScreen, TwentyOneLinesWithKeyNamesInTheirSlot) {
    drawHelpWindow();
    // Window interior starts at (1, 1); lines at column 1, rows 1-21 inside it.
    EXPECT_EQ(screenText(2, 2, 20), std::string("    F10 = Päävalikko"_cp));
    EXPECT_EQ(gVideo.cells[2][6].attr, colour(80));   // "F"
    EXPECT_EQ(gVideo.cells[2][8].attr, colour(80));   // "0"
    EXPECT_EQ(gVideo.cells[2][9].attr, colour(79));   // the blank after the key name
    EXPECT_EQ(gVideo.cells[2][2].attr, colour(79));
    // Row 4 has three key names.
    EXPECT_EQ(screenText(2, 5, 24), "Alt-B, Alt-F1 tai Alt-F2");
    EXPECT_EQ(gVideo.cells[5][2].attr, colour(80));
    EXPECT_EQ(gVideo.cells[5][7].attr, colour(79));   // ","
    EXPECT_EQ(gVideo.cells[5][9].attr, colour(80));   // "A" of Alt-F1
    EXPECT_EQ(gVideo.cells[5][20].attr, colour(80));  // "A" of Alt-F2
    // Row 18 has four key names; its last one ends the line.
    std::string row18 = screenText(2, 19, 77);
    EXPECT_EQ(row18.substr(0, 16), "F1..F7 ja Alt-F3");
    size_t plus = row18.find("PLUS");
    ASSERT_NE(plus, std::string::npos);
    EXPECT_EQ(gVideo.cells[19][2 + plus].attr, colour(80));
    EXPECT_EQ(gVideo.cells[19][2 + plus + 4].attr, colour(79));
    EXPECT_EQ(screenText(2, 22, 28), "  Alt-I = CW:n annon alustus");
    EXPECT_EQ(gVideo.cells[0][0].ch, 201);  // the frame
    closeWindow();
}

TEST_F(StatusHelpScreen, AnyKeyClosesTheList) {
    gVideo.cells[5][5].ch = 'Q';
    queueTestKeys({'x'});
    showHelp();
    EXPECT_EQ(testKeysLeft(), 0);
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_EQ(gVideo.cells[5][5].ch, 'Q');
}

}  // namespace
