// SPDX-License-Identifier: GPL-3.0-or-later
// QSO-rate chart: bin width, bins, levels and where they are drawn.
#include "keys_and_sound.h"
#include <gtest/gtest.h>

#include <cstring>

#include "app/rate_chart.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {
// Checks the contact-rate chart from log contents to screen cells. addAt puts contacts into the
// log at chosen minutes, computeRate sorts them into time bins counted from the first contact and
// divides by the bin width, rateLevel turns a rate into a height, and drawRate writes the marks
// into video memory, where markRow finds them. The log, rules, settings and video memory are
// shared globals, so a test that runs several cases clears what the previous case left.
constexpr int KUNTAKILPAILU = 0;  // one 60-minute period
constexpr uint8_t LINE = 0xC4;

class RateChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetLog();
        resetRules();
        resetSettings();
        resetVideo();
        resetScreen();
        selectScheme(1);
        resetRateChart();
        gRules.selectedContest = KUNTAKILPAILU;
        startTestKeysAndSound();
    }
    void TearDown() override {
        stopTestKeysAndSound();
    }
    // Writes the record directly, without the defaults of a new entry. The slot is zeroed first
    // because it may hold an earlier contact; n contacts at one minute land in the same bin.
    void addAt(int time, int n = 1) {
        for (int i = 0; i < n; ++i) {
            QsoRecord& r = recordAt(gLog.count++);
            std::memset(&r, 0, sizeof r);
            std::strcpy(r.call, "OH3AA");
            r.time = static_cast<uint16_t>(time);
            r.band = 80;
        }
    }
    // Row of the mark drawn in chart column i, 0 when there is none.
    int markRow(int i, uint8_t* ch = nullptr) {
        // Row 0 holds the title, so the search covers rows 1 to 7, from the top down. Chart column
        // 0 is screen column 59.
        for (int row = 1; row <= 7; ++row)
            if (gVideo.cells[row][59 + i].ch != ' ') {
                if (ch) *ch = gVideo.cells[row][59 + i].ch;
                return row;
            }
        return 0;
    }
};

TEST_F(RateChartTest, BinWidthOfASixtyMinuteContest) {
    gSettings.rateRounding = 1;
    // 60 minutes over 20 columns gives 3 minutes a bin, and a rounding of 1 leaves that as it is.
    computeRate();
    EXPECT_EQ(gRate.binWidth, 3);
    gSettings.rateRounding = 5;
    addAt(600);
    addAt(600 + 59);  // bin 11, the last one used
    addAt(600 + 60);  // bin 12, outside the contest's length
    computeRate();
    EXPECT_EQ(gRate.binWidth, 5);
    EXPECT_DOUBLE_EQ(gRate.rate[11], 0.2);
    // The contact at minute 60 is still counted in bins[12], but 12 bins of 5 minutes cover the
    // whole contest, so its rate stays zero.
    for (int i = 12; i < RATE_BINS; ++i) EXPECT_EQ(gRate.rate[i], 0.0) << i;
    EXPECT_EQ(gRate.bins[12], 1);
}

TEST_F(RateChartTest, Levels) {
    struct Case {
        int width, contacts;
        double rate;
        int level, row;
        uint8_t ch;
    } cases[] = {
        {5, 10, 2.0, 4, 4, LINE},   // " 2"
        {4, 3, 0.75, -1, 6, '_'},   // a quarter below " 1"
        {5, 19, 3.8, 11, 1, '^'},   // off the top
        {5, 5, 1.0, 0, 6, LINE},
        {4, 1, 0.25, -3, 7, '_'},   // the lowest mark
        {5, 17, 3.4, 10, 1, LINE},  // "3½"
    };
    for (const Case& c : cases) {
        resetLog();
        resetVideo();
        // The rounding doubles as the wanted width: the minimum of 3 goes up to 4 or 5, the
        // nearest multiple.
        gSettings.rateRounding = static_cast<int16_t>(c.width);
        addAt(600, c.contacts);
        computeRate();
        ASSERT_EQ(gRate.binWidth, c.width);
        EXPECT_DOUBLE_EQ(gRate.rate[0], c.rate);
        // A level is a quarter contact per minute counted from 1.0, rounded: 3.4 gives (3.4 - 1) *
        // 4 = 9.6, so 10. Two levels share a screen row, with the line for an even level and '_'
        // for the odd one below it.
        EXPECT_EQ(rateLevel(gRate.rate[0]), c.level);
        drawRate();
        uint8_t ch = 0;
        EXPECT_EQ(markRow(0, &ch), c.row) << c.rate;
        EXPECT_EQ(ch, c.ch) << c.rate;
        // An empty bin has rate 0, which is level -4 and lies below the chart.
        EXPECT_EQ(markRow(1), 0);
    }
    EXPECT_EQ(rateLevel(1.125), 1);   // halves away from zero
    EXPECT_EQ(rateLevel(0.875), -1);
    EXPECT_EQ(rateLevel(0.1), -4);    // below the chart: nothing drawn
}

TEST_F(RateChartTest, DrawsTheWidthInTheTitleAndClearsTheChart) {
    // Old marks are put in all the chart cells, so a cell that drawRate fails to clear shows up as
    // 'x'.
    for (int row = 1; row <= 7; ++row)
        for (int x = 59; x < 79; ++x) gVideo.cells[row][x] = VideoCell{'x', 0};
    gSettings.rateRounding = 5;
    computeRate();
    drawRate();
    EXPECT_EQ(gVideo.cells[0][71].ch, '5');
    EXPECT_EQ(gVideo.cells[0][72].ch, ' ');
    EXPECT_EQ(gVideo.cells[0][71].attr, colour(35));
    for (int row = 1; row <= 7; ++row)
        for (int x = 59; x < 79; ++x) {
            ASSERT_EQ(gVideo.cells[row][x].ch, ' ');
            ASSERT_EQ(gVideo.cells[row][x].attr, colour(14));
        }
    EXPECT_EQ(gVideo.cells[1][79].ch, ' ');  // the frame column is not the chart's
}

TEST_F(RateChartTest, CountingStopsAtAContactBeforeTheFirst) {
    gSettings.rateRounding = 1;
    addAt(600);
    addAt(599);  // earlier than the first: a huge unsigned difference
    // This contact would fall in bin 0 as well, since 601 - 600 is less than the width of 3. The
    // count of 1 shows that counting ended at the earlier contact instead of skipping it.
    addAt(601);
    computeRate();
    EXPECT_EQ(gRate.bins[0], 1);
}

TEST_F(RateChartTest, TheWaitingRowIsNoContact) {
    gSettings.rateRounding = 5;
    addAt(600, 2);
    // The last of the two rows is still being entered, so one contact is left.
    gLog.lastRowWaiting = true;
    computeRate();
    EXPECT_EQ(gRate.bins[0], 1);
}

TEST_F(RateChartTest, DamagedValuesDoNotDivideByZero) {
    gSettings.rateRounding = 0;
    addAt(600, 5);
    computeRate();
    EXPECT_EQ(gRate.binWidth, 5);  // the default rounding
    EXPECT_DOUBLE_EQ(gRate.rate[0], 1.0);
    gSettings.rateRounding = 1;
    // A contest length of zero would give a width of zero, so the width has to be held at 1 or
    // more before the counts are divided by it.
    gRules.rows[KUNTAKILPAILU].periodMinutes = 0;
    computeRate();
    EXPECT_GE(gRate.binWidth, 1);
    drawRate();
}
// w = ceil(L / 20), then up to a multiple of the rounding; bins past the
// contest's length stay at zero.
TEST_F(RateChartTest, BinWidthTable) {
    struct Case {
        int periodMinutes, periodCount, rounding, width, used;
    } cases[] = {
        {20, 6, 1, 6, 20}, {20, 6, 5, 10, 12}, {15, 3, 1, 3, 15}, {15, 3, 4, 4, 12},
        {120, 8, 60, 60, 16}, {10, 1, 1, 1, 10}, {30, 2, 7, 7, 9},
    };
    // Example: 3 periods of 15 minutes make 45, 45 / 20 rounds up to 3, and a rounding of 4 makes
    // it 4. 45 / 4 rounds up to 12 used bins, the last one reaching past the end.
    for (const Case& c : cases) {
        resetLog();
        gRules.rows[KUNTAKILPAILU].periodMinutes = static_cast<int16_t>(c.periodMinutes);
        gRules.rows[KUNTAKILPAILU].periodCount = static_cast<int16_t>(c.periodCount);
        gSettings.rateRounding = static_cast<int16_t>(c.rounding);
        // With a width of 60 the times run past 1440, the minutes in a day; they are plain numbers
        // here and do not wrap at midnight.
        for (int b = 0; b < RATE_BINS; ++b) addAt(600 + b * c.width);  // one contact in every bin
        computeRate();
        EXPECT_EQ(gRate.binWidth, c.width) << c.periodMinutes << "x" << c.periodCount << " / " << c.rounding;
        for (int b = 0; b < RATE_BINS; ++b)
            EXPECT_DOUBLE_EQ(gRate.rate[b], b < c.used ? 1.0 / c.width : 0.0) << "bin " << b;
    }
    EXPECT_TRUE(recordedTones().empty());  // no internal error
}
}  // namespace
