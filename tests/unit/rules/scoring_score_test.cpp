// SPDX-License-Identifier: GPL-3.0-or-later
// Score formulas, the contests without scoring, the recount's band check and
// the waiting row.
#include "rules/scoring_test_support.h"

namespace {
using ScoringScore = ScoringFixture;

// Fills a tally row directly, so computeScore can be tested without any log. The values must fit
// 16 bits, as the casts would cut larger ones.
void setBandRow(int row, int band, int qsos, int mults, int points) {
    gScoring.bands[row] = BandTally{static_cast<int16_t>(band), static_cast<int16_t>(qsos), 0,
                                    static_cast<int16_t>(mults), static_cast<int16_t>(points)};
}

TEST_F(ScoringScore, Formulas) {
    // The product needs both formula 1 and a multiplier kind other than 0; otherwise the score is
    // points + mults * perMult, as in 40 + 12 * 50 = 640. The last case shows that perMult is part
    // of the product too: 1023 * 15345 alone is about 15.7 million and would still fit.
    struct Case {
        int kind, formula, perMult, mults, points;
        int32_t score;
    } cases[] = {
        {1, 1, 1, 12, 40, 480},         // "QSOt * Kertoimet"
        {1, 0, 50, 12, 40, 640},        // "QSOt + Kertoimet"
        {0, 1, 50, 12, 40, 640},        // no multipliers: the product is not used
        {0, 0, 0, 0, 40, 40},
        {4, 1, 1, 300, 1500, 450000},   // past 16 bits
        {1, 1, 999, 1023, 15345, INT32_MAX},  // past 32 bits: held at the top
    };
    gRules.selectedContest = VEKKARON;
    for (const Case& c : cases) {
        ContestRules& r = gRules.rows[VEKKARON];
        r.multiplierKind = static_cast<int16_t>(c.kind);
        r.scoreFormula = static_cast<int16_t>(c.formula);
        r.pointsPerMult = static_cast<int16_t>(c.perMult);
        std::memset(gScoring.bands, 0, sizeof gScoring.bands);
        // Split over the two bands; a zero row ends the sum.
        setBandRow(0, 80, 0, c.mults / 2, c.points / 2);
        // The second row takes the remainder, so odd values lose nothing: 1023 splits into 511 and
        // 512.
        setBandRow(1, 40, 0, c.mults - c.mults / 2, c.points - c.points / 2);
        // Row 2 stays zero from the memset, so this row must not be reached; if it were, 12
        // multipliers would become 1012.
        setBandRow(3, 20, 0, 1000, 1000);
        computeScore();
        EXPECT_EQ(gScoring.totals.mults, c.mults);
        EXPECT_EQ(gScoring.totals.points, c.points);
        EXPECT_EQ(gScoring.totals.score, c.score) << c.kind << "/" << c.formula;
    }
}

TEST_F(ScoringScore, ProductScoreOfARealLogIsNotWrapped) {
    select(KUUTOSTEN);  // "QSOt * Kertoimet", one point a multiplier
    const ContestRules& r = rules();
    for (int i = 0; i < 200; ++i) {
        char call[11];
        std::snprintf(call, sizeof call, "OH6A%03d", i);  // each a station multiplier, 4 points
        add({call, timeInPeriod(r, 0, 1), 80, ' ', 12});
    }
    // 200 contacts of 4 points with 200 multipliers give 800 * 200 = 160000, more than 16 bits can
    // hold. The recount below has to reach the same score by its own way.
    EXPECT_EQ(gScoring.totals.points, 800);
    EXPECT_EQ(gScoring.totals.mults, 200);
    EXPECT_EQ(gScoring.totals.score, 160000);
    recountLog();
    EXPECT_EQ(gScoring.totals.score, 160000);
}

class ScoringUnscored : public ScoringFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ScoringUnscored, ContestsWithoutAFirstBandAreNeverScored) {
    gRules.selectedContest = static_cast<int16_t>(GetParam());
    // Plants a leftover count, as from an earlier contest: the recount must clear the list even
    // when it scores nothing.
    gScoring.multipliers.count = 3;
    recountLog();
    EXPECT_EQ(gScoring.multipliers.count, 0);
    add({"OH3ABC", 600, 80});
    add({"OH3ABC", 601, 80});
    recountLog();
    EXPECT_EQ(flags(0), 0);
    EXPECT_EQ(flags(1), 0);
    EXPECT_EQ(gScoring.totals.qsos, 0);
    EXPECT_EQ(gScoring.totals.score, 0);
    EXPECT_EQ(gScoring.bands[0].band, 0);
    // Both add calls go through scoreAndShow, so blank cells prove that no score box is drawn
    // either.
    for (int y = 0; y < SCREEN_ROWS; ++y)
        for (int x = 0; x < SCREEN_COLUMNS; ++x) ASSERT_EQ(gVideo.cells[y][x].ch, ' ') << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(NoBand, ScoringUnscored,
                         ::testing::Values(INTERNATIONAL_SERIAL, INTERNATIONAL_ZONE, NULL_CONTEST_INDEX));

TEST_F(ScoringScore, RecountStopsAtABandOutsideTheRules) {
    select(VEKKARON);
    const ContestRules& r = rules();
    add({"OH3AA", timeInPeriod(r, 0, 1), 80});
    // Read after add has scored and shown the first contact; these numbers must survive the
    // recount that stops.
    std::string before = screenText(64, 17, 14);
    put({"OH3AB", timeInPeriod(r, 0, 2), 20});
    put({"OH3AC", timeInPeriod(r, 0, 3), 80});
    // Contact 1 stops the tallies, yet contact 2 behind it still has its 5 points, since the flags
    // of the whole log are done first.
    recountLog();
    EXPECT_EQ(errorBoxesShown(), 1);
    EXPECT_EQ(screenText(64, 17, 14), before);  // the box keeps its numbers
    EXPECT_TRUE(isMult(0));  // the flags are set before the tallies
    EXPECT_EQ(points(2), 5);
}

TEST_F(ScoringScore, IncrementalUpdateOfABandOutsideTheRulesAddsNothing) {
    select(VEKKARON);
    // Unlike the recount, scoring a single contact passes over the unknown band without an error
    // box.
    add({"OH3AA", timeInPeriod(rules(), 0, 1), 20});
    EXPECT_EQ(gScoring.totals.qsos, 0);
    EXPECT_EQ(gScoring.totals.points, 0);
    EXPECT_EQ(errorBoxesShown(), 0);
}

TEST_F(ScoringScore, RecountLeavesTheWaitingRowOut) {
    select(VEKKARON);
    put({"OH3AA", timeInPeriod(rules(), 0, 1), 80});
    put({"OH", timeInPeriod(rules(), 0, 2), 80});
    // The waiting row is already in gLog.count, so only this flag keeps the recount from taking it
    // as a second contact.
    gLog.lastRowWaiting = true;
    recountLog();
    EXPECT_EQ(gScoring.totals.qsos, 1);
    EXPECT_EQ(gScoring.totals.points, 5);
    EXPECT_EQ(flags(1), 0);
}

TEST_F(ScoringScore, RemoveTakesTheContactOut) {
    select(VIITOSTEN);
    const ContestRules& r = rules();
    add({"OH3AA", timeInPeriod(r, 0, 1), 80});
    add({"OH3AA", timeInPeriod(r, 0, 2), 80});  // dupe
    add({"OH4AA", timeInPeriod(r, 1, 2), 40});
    remove(1);
    EXPECT_EQ(gScoring.totals.dupes, 0);
    EXPECT_EQ(gScoring.totals.qsos, 2);
    // The first removal closed the gap in the log, so index 1 is now OH4AA, the 40 metre contact
    // of period 1. What is left comes from the first OH3AA alone.
    remove(1);
    EXPECT_EQ(gScoring.totals.qsos, 1);
    EXPECT_EQ(gScoring.totals.mults, 1);
    EXPECT_EQ(gScoring.periods.slot[1][1].qsos, 0);
    EXPECT_EQ(gScoring.totals.score, 55);
}
}  // namespace
