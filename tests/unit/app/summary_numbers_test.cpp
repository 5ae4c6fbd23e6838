// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of the summary box, read back from video memory.
#include "rules/scoring_test_support.h"

namespace {
using SummaryNumbers = ScoringFixture;

// The three numbers of a row are contacts, duplicates and multipliers. On 80 m in period 1 the
// second OH3AA is a duplicate, which gives 1, 1, 1. OH4AA on 40 m counts anew in period 2. On 80 m
// in period 2 three contacts bring two multipliers, because OH6AA and OH6BB share a district. The
// sums are 6, 1 and 5.
TEST_F(SummaryNumbers, TwoBandsOverTwoPeriods) {
    select(VIITOSTEN);
    const ContestRules& r = rules();
    add({"OH3AA", timeInPeriod(r, 0, 1), 80});
    add({"OH3AA", timeInPeriod(r, 0, 2), 80});
    add({"OH4AA", timeInPeriod(r, 0, 3), 40});
    add({"OH4AA", timeInPeriod(r, 1, 3), 40});
    add({"OH3AA", timeInPeriod(r, 1, 4), 80});
    add({"OH6AA", timeInPeriod(r, 1, 5), 80});
    add({"OH6BB", timeInPeriod(r, 1, 6), 80});
    const char* rows[] = {
        "   1    1    1",  // 1/80
        "   1    0    1",  // 1/40
        "   1    0    1",  // 2/40
        "   3    0    2",  // 2/80
        "   6    1    5",  // YHT
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(screenText(64, 17 + i, 14), rows[i]) << "row " << 17 + i;
        EXPECT_EQ(gVideo.cells[17 + i][64].attr, colour(21));
    }
    EXPECT_EQ(screenText(70, 23, 7), "280    ");
    EXPECT_EQ(gVideo.cells[23][70].attr, colour(23));
    // A recount of the whole log must give the same rows as the updates made contact by contact in
    // add.
    recountAndShow();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(screenText(64, 17 + i, 14), rows[i]) << "row " << 17 + i;
}

TEST_F(SummaryNumbers, ManyPeriodsShowTheFirstFourOfTheFirstBand) {
    select(KUSORALLI);  // six 20-minute periods
    const ContestRules& r = rules();
    // Period p gets p + 1 different calls, so there are no duplicates. The four rows show 1 to 4,
    // but the total still covers six periods: 1 + 2 + 3 + 4 + 5 + 6 = 21.
    for (int p = 0; p < 6; ++p)
        for (int k = 0; k <= p; ++k) {
            char call[11];
            std::snprintf(call, sizeof call, "OH3A%d%d", p, k);
            add({call, timeInPeriod(r, p, k), 80});
        }
    for (int p = 0; p < 4; ++p) {
        char text[16];
        std::snprintf(text, sizeof text, "%4d %4d %4d", p + 1, 0, 0);
        EXPECT_EQ(screenText(64, 17 + p, 14), text) << "period " << p + 1;
    }
    EXPECT_EQ(screenText(64, 21, 14), "  21    0    0");
    EXPECT_EQ(screenText(70, 23, 7), "0      ");  // no points in this contest
}

TEST_F(SummaryNumbers, OneBandOnePeriod) {
    select(KUNTAKILPAILU);
    add({"OH3AA", timeInPeriod(rules(), 0, 1), 80, ' ', 300});
    EXPECT_EQ(screenText(64, 17, 14), "   1    0    1");
    EXPECT_EQ(screenText(64, 18, 14), std::string(14, ' '));
    EXPECT_EQ(screenText(64, 21, 14), "   1    0    1");
    EXPECT_EQ(screenText(70, 23, 7), "7      ");
}

TEST_F(SummaryNumbers, LargeScoreStaysInsideTheBox) {
    select(VEKKARON);
    // The largest signed 32-bit number has ten digits. The box shows nine, in columns 70 to 78, so
    // the final 7 is cut off and column 79 stays blank.
    gScoring.totals.score = 2147483647;
    showSummaryNumbers();
    EXPECT_EQ(screenText(70, 23, 9), "214748364");
    EXPECT_EQ(gVideo.cells[23][79].ch, ' ');
}
// Which rows a contest's periods and bands fill; the others stay untouched.
TEST_F(SummaryNumbers, RowsForOneBandOverTwoAndThreePeriods) {
    struct Case {
        int periodCount;
        const char* rows[4];  // box rows y+3..y+6; nullptr: left as it was
    } cases[] = {
        {2, {"   1    0    1", nullptr, nullptr, "   2    0    2"}},
        {3, {"   1    0    1", "   2    0    2", "   3    0    3", nullptr}},
    };
    for (const Case& c : cases) {
        resetRules();
        resetVideo();
        resetLog();
        // The rule table is shared, so each case resets it first, and the row is edited before
        // select so that the contest is chosen with these periods in place.
        gRules.rows[KUNTAKILPAILU].periodCount = static_cast<int16_t>(c.periodCount);
        gRules.rows[KUNTAKILPAILU].multPerPeriod = 1;
        select(KUNTAKILPAILU);
        // The marks go in after select, so a row that still reads 'x' at the end was not drawn by
        // any add.
        for (int y = 17; y <= 20; ++y)
            for (int x = 64; x < 78; ++x) gVideo.cells[y][x] = VideoCell{'x', 0};
        const ContestRules& r = rules();
        int number = 100;
        for (int p = 0; p < c.periodCount; ++p)
            for (int k = 0; k <= p; ++k) {
                char call[32];
                std::snprintf(call, sizeof call, "OH3A%d%d", p, k);
                // The factor periodCount + p leaves p when divided by periodCount: with two
                // periods and p = 1 it is 3, and 3 mod 2 = 1. The number rises with each contact,
                // and the expected rows count every one of them as a multiplier.
                add({call, r.periodMinutes * (c.periodCount + p) + k, 80, ' ', ++number});  // period p
            }
        for (int i = 0; i < 4; ++i) {
            std::string expected = c.rows[i] ? c.rows[i] : std::string(14, 'x');
            EXPECT_EQ(screenText(64, 17 + i, 14), expected) << c.periodCount << " periods, row " << 17 + i;
        }
    }
}
}  // namespace
