// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/log_window.h"
#include "app/screen_frame.h"
#include "app/summary_window.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/video_memory.h"
#include "ui/screen.h"

namespace {
// These tests draw single log rows, the header and the fixed screen frame straight into the video
// memory and read the cells back as text. No keys or main loop are involved. Each expected text
// depends on the selected contest, the contest mode and the settings, so these are set before the
// drawing call. Log row 0 lies on screen row 15, and the column positions checked here are shared
// by the rows and the header.
class LogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRules();
        gRules.selectedContest = 2;  // serial numbers, number and group, 80/40
        resetSettings();
        resetLog(100);
        resetScreen();
        resetVideo();
        gSideWindow.mode = 0;
    }
    // Cells hold code page 437 bytes, one for each column, so the result compares directly with a
    // _cp literal.
    static std::string text(int row, int column, int length) {
        std::string s;
        for (int c = column; c < column + length; ++c) s += static_cast<char>(gVideo.cells[row][c].ch);
        return s;
    }
    // The sent group is stored with padding and the received one without, which lets the row test
    // show that both fill five cells.
    static QsoRecord sample() {
        QsoRecord r{};
        r.time = 12 * 60 + 5;
        std::strcpy(r.call, "OH2ABC");
        r.rstSent = 599;
        r.numberSent = 7;
        std::strcpy(r.groupSent, "ABC  ");
        r.rstRcvd = 579;
        r.numberRcvd = 123;
        std::strcpy(r.groupRcvd, "XY");
        r.mark = 'h';
        r.band = 80;
        r.flags = FLAG_NEW_MULT;
        return r;
    }
};

TEST_F(LogWindowTest, RowFollowsTheRowFormat) {
    gSettings.leadingZeros = 1;
    showRow(2, sample());
    EXPECT_EQ(text(17, 0, LOG_ROW_WIDTH),
              std::string("│1205│OH2ABC    ││599│007│ABC  ││579│123│XY   │H││ 80│*"_cp));
    // Besides the text, row 2 (screen row 17) gets its colour, and the cursor is left at the start
    // of the row just drawn.
    EXPECT_EQ(gVideo.cells[17][10].attr, colour(30));
    EXPECT_EQ(gVideo.cursorY, 17);
    EXPECT_EQ(gVideo.cursorX, 0);
}

// An unused row still draws its separators, so the columns of the table run on through empty rows.
TEST_F(LogWindowTest, EmptyRowHasOnlySeparators) {
    showEmptyRow(0);
    EXPECT_EQ(text(15, 0, LOG_ROW_WIDTH),
              std::string("│    │          ││   │   │     ││   │   │     │ ││   │ "_cp));
}

// Band 12345 does not fit its three cells, and 65535 minutes would be 1092 hours, too wide for a
// four-digit time. Such values must not push the later columns to the right, and a NUL mark has to
// become a blank.
TEST_F(LogWindowTest, DamagedValuesKeepTheSeparatorsInPlace) {
    QsoRecord r = sample();
    r.band = 12345;
    r.time = 65535;
    r.mark = 0;
    showRow(0, r);
    const int separators[] = {0, 5, 16, 17, 21, 25, 31, 32, 36, 40, 46, 48, 49, 53};
    for (int c : separators) EXPECT_EQ(gVideo.cells[15][c].ch, LOG_SEPARATOR) << c;
    EXPECT_EQ(gVideo.cells[15][47].ch, ' ');
}

TEST_F(LogWindowTest, ScrollingMovesRowsAndKeepsTheFreedRow) {
    QsoRecord r = sample();
    for (int i = 0; i < LOG_WINDOW_ROWS; ++i) {
        // Each row gets its own band, 10 to 15, so the band column tells afterwards where a row
        // came from.
        r.band = static_cast<int16_t>(10 + i);
        showRow(i, r);
    }
    // Rows 3 to 5 move up onto 2 to 4, which removes band 12. Rows above the given one stay, and
    // the bottom row is not cleared, so 15 appears twice until the caller draws a new row there.
    scrollRowsUp(2);
    EXPECT_EQ(text(15 + 1, 50, 3), " 11");
    EXPECT_EQ(text(15 + 2, 50, 3), " 13");
    EXPECT_EQ(text(15 + 4, 50, 3), " 15");
    EXPECT_EQ(text(15 + 5, 50, 3), " 15");  // the bottom row keeps its content
    // The reverse move starts at the top: each row goes down by one and row 0 keeps its old
    // content for the caller to overwrite.
    scrollRowsDown(0);
    EXPECT_EQ(text(15 + 0, 50, 3), " 10");
    EXPECT_EQ(text(15 + 1, 50, 3), " 10");
    EXPECT_EQ(text(15 + 5, 50, 3), " 15");
    // Cells past the log row are left alone.
    gVideo.cells[18][60].ch = 'Q';
    scrollRowsUp(0);
    EXPECT_EQ(gVideo.cells[18][60].ch, 'Q');
}

TEST_F(LogWindowTest, HeaderFollowsModeAndMessage) {
    gLog.contestMode = 1;  // SSB
    drawLogHeader();
    EXPECT_EQ(text(13, 0, 54),
              std::string("│Aika│Kutsu     ││RS │Num│Ryhmä││RS │Num│Ryhmä│I││Bnd│"_cp));
    gLog.contestMode = 0;
    // Works on a copy of the contest in row 0, so that the message content and the extra option
    // can be changed one at a time.
    gRules.rows[0] = gRules.rows[2];
    gRules.rows[0].messageContent = 1;
    gRules.rows[0].extraOption = 1;
    gRules.selectedContest = 0;
    drawLogHeader();
    EXPECT_EQ(text(13, 0, 54),
              std::string("│Aika│Kutsu     ││RST│Num│K-Num││RST│Num│K-Num│I││Bnd│"_cp));
    // Message 1 sends no group. Without the extra option that column has nothing to name, so its
    // heading is left blank, where K-Num stood before.
    gRules.rows[0].extraOption = 0;
    gRules.rows[0].messageContent = 1;
    drawLogHeader();
    EXPECT_EQ(text(13, 26, 5), "     ");
}

TEST_F(LogWindowTest, FrameLabelsForTwoBandsOverTwoPeriods) {
    drawScreenFrame();
    EXPECT_EQ(text(16, 64, 14), " QSO Dupe Mult");
    // The labels give period and band. The second period lists its bands in the opposite order, 40
    // before 80.
    EXPECT_EQ(text(17, 58, 6), "1/80: ");
    EXPECT_EQ(text(18, 58, 6), "1/40: ");
    EXPECT_EQ(text(19, 58, 6), "2/40: ");
    EXPECT_EQ(text(20, 58, 6), "2/80: ");
    EXPECT_EQ(text(21, 58, 6), " YHT: ");
    EXPECT_EQ(text(23, 58, 12), "   Pisteet: ");
    EXPECT_EQ(text(1, 57, 2), std::string("3½"_cp));
    EXPECT_EQ(text(7, 57, 2), std::string(" ½"_cp));
    EXPECT_EQ(text(10, 40, 14), std::string("F10=Päävalikko"_cp));
    EXPECT_EQ(text(11, 40, 14), "    Alt-H=Apua");
    // Titles are searched for within their part of the border, so the test does not depend on how
    // they are centred.
    EXPECT_NE(text(0, 56, 24).find("QSO-vauhti/  min"), std::string::npos);
    EXPECT_NE(text(9, 56, 24).find("Status"), std::string::npos);
    EXPECT_NE(text(14, 56, 24).find("Yhteenveto"), std::string::npos);
    EXPECT_NE(text(0, 0, 54).find("Piirikartta"), std::string::npos);
    EXPECT_EQ(text(12, 0, 6), std::string("┌────┬"_cp));
}

// With no contest selected there are no bands or periods to name, so the summary and band labels
// must be missing while the frame is still drawn.
TEST_F(LogWindowTest, NoBandNoLabels) {
    gRules.selectedContest = NULL_CONTEST_INDEX;
    drawScreenFrame();
    EXPECT_NE(text(17, 58, 6), "1/80: ");
    EXPECT_NE(text(21, 58, 6), " YHT: ");
    EXPECT_NE(text(1, 57, 2), std::string("3½"_cp));
}

TEST_F(LogWindowTest, ThreePeriodsNumberTheRows) {
    gRules.rows[0] = gRules.rows[2];
    gRules.rows[0].periodCount = 6;
    gRules.selectedContest = 0;
    drawScreenFrame();
    // With more than two periods the rows no longer split by band: each one stands for a period, 1
    // to 4 on screen rows 17 to 20, and the total keeps its place below them.
    EXPECT_EQ(text(17, 58, 6), "   1: ");
    EXPECT_EQ(text(20, 58, 6), "   4: ");
    EXPECT_EQ(text(21, 58, 6), " YHT: ");
}
}  // namespace
