// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up pieces that run without a terminal: the title screen and the
// starting CW speed.
#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "app/title_screen.h"
#include "model/cw_state.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/video_memory.h"
#include "ui/screen.h"

namespace {
// Each test starts from a reset screen and log in colour scheme 1. The 321 given to resetLog is
// the number the title screen must print in its memory line, so the two have to change together.
class TitleScreen : public ::testing::Test {
protected:
    void SetUp() override {
        resetVideo();
        resetScreen();
        resetLog(321);
        selectScheme(1);
    }
    // The characters of row y from column x, n cells.
    std::string text(int x, int y, int n) {
        std::string s;
        // Nothing checks the range here, so x + n must stay within the row.
        for (int i = 0; i < n; ++i) s += static_cast<char>(gVideo.cells[y][x + i].ch);
        return s;
    }
    uint8_t attr(int x, int y) { return gVideo.cells[y][x].attr; }
};

TEST_F(TitleScreen, TextsAtTheirPlacesInTheirColours) {
    showTitleScreen();
    struct Line { int x, y, slot; const char* text; };
    const Line lines[] = {
        {35, 1, 62, " KARVELO "},
        {12, 11, 63, "Versio: "},
        {20, 11, 64, "3.1"},
        {46, 11, 65, "Ohjelma suomalaisten kontestien"},
        {46, 12, 65, "workkimiseen."},
        {4, 12, 63, "Tekijä: "_cp},
        {0, 16, 66, "Jos löydät Karvelosta vikoja tai sinulla on parannusehdotuksia, voit"_cp},
        {0, 17, 66, "kirjoittaa seuraavaan osoitteeseen. Tästä osoitteesta saat myös uusimman"_cp},
        {0, 18, 66, "version lähettämällä levykkeen ja SASEn."_cp},
        {50, 23, 67, "Muistia 321:lle QSO:lle"},
    };
    // One byte of the expected text stands for one cell, which is why texts with ä or ö go through
    // _cp: in UTF-8 "Tekijä: " would take 9 bytes, but on the screen it fills the 8 cells from
    // column 4 to 11.
    for (const Line& l : lines) {
        std::string want = l.text;
        EXPECT_EQ(text(l.x, l.y, static_cast<int>(want.size())), want) << l.text;
        for (int i = 0; i < static_cast<int>(want.size()); ++i)
            EXPECT_EQ(attr(l.x + i, l.y), colour(l.slot)) << l.text << " " << i;
    }
    EXPECT_EQ(attr(12, 12), colour(64));  // the author's name after "Tekijä: "
    for (int y = 20; y <= 22; ++y) EXPECT_EQ(attr(4, y), colour(66)) << y;
    // Elsewhere the screen is cleared in background colour 61.
    EXPECT_EQ(attr(0, 0), backColour(61));
    EXPECT_EQ(attr(79, 24), backColour(61));
}

// The speed is zeroed first so that 175 has to come from the settings, and zeroed again at the end
// because gCw is shared with other tests.
TEST(StartingSpeeds, TheCwSpeedOfTheSettings) {
    resetSettings();
    gSettings.cwSpeed = 175;
    gCw.speed = 0;
    setStartingCwSpeeds();
    EXPECT_EQ(gCw.speed, 175);
    gCw.speed = 0;
}
}  // namespace
