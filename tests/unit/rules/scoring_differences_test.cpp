// SPDX-License-Identifier: GPL-3.0-or-later
// Where the incremental update and the recount differ by design: each
// difference appears exactly here, and a recount settles it.
#include "rules/scoring_test_support.h"

namespace {
using ScoringDifferences = ScoringFixture;

TEST_F(ScoringDifferences, AGivenUpMultiplierIsNotTakenOverUntilTheRecount) {
    select(VEKKARON);
    const ContestRules& r = rules();
    add({"OH5AA", timeInPeriod(r, 0, 1), 80});
    add({"OH5BB", timeInPeriod(r, 0, 2), 80});
    EXPECT_TRUE(isMult(0));
    EXPECT_FALSE(isMult(1));
    replace(0, {"OH3AA", timeInPeriod(r, 0, 1), 80});
    EXPECT_TRUE(isMult(0));   // district 3 now
    EXPECT_FALSE(isMult(1));  // district 5 stays unclaimed
    EXPECT_EQ(gScoring.totals.mults, 1);
    recountLog();
    EXPECT_TRUE(isMult(1));
    EXPECT_EQ(gScoring.totals.mults, 2);
}

TEST_F(ScoringDifferences, ADeletedMultiplierIsNotTakenOverUntilTheRecount) {
    select(VEKKARON);
    const ContestRules& r = rules();
    add({"OH5AA", timeInPeriod(r, 0, 1), 80});
    add({"OH5BB", timeInPeriod(r, 0, 2), 80});
    remove(0);
    EXPECT_FALSE(isMult(0));
    EXPECT_EQ(gScoring.totals.mults, 0);
    recountLog();
    EXPECT_TRUE(isMult(0));
    EXPECT_EQ(gScoring.totals.mults, 1);
}

TEST_F(ScoringDifferences, ListIndicesAreRenewedOnlyByTheRecount) {
    select(VEKKARON);
    const ContestRules& r = rules();
    add({"OH5AA", timeInPeriod(r, 0, 1), 80});
    add({"OH3AA", timeInPeriod(r, 0, 2), 80});
    insertRecordAt(0);
    recordAt(0) = makeRecord({"OH7AA", timeInPeriod(r, 0, 0), 80});
    gLog.editIndex = 0;
    scoreQso(SCORE_ADD);
    ASSERT_EQ(gScoring.multipliers.count, 3);
    EXPECT_EQ(gScoring.multipliers.entries[0].qsoIndex, 0);  // now names OH7AA, not OH5AA
    EXPECT_EQ(gScoring.multipliers.entries[1].qsoIndex, 1);
    EXPECT_EQ(gScoring.multipliers.entries[2].qsoIndex, 0);
    recountLog();
    ASSERT_EQ(gScoring.multipliers.count, 3);
    EXPECT_EQ(gScoring.multipliers.entries[0].qsoIndex, 0);
    EXPECT_EQ(gScoring.multipliers.entries[0].value, 7);
    EXPECT_EQ(gScoring.multipliers.entries[1].qsoIndex, 1);
    EXPECT_EQ(gScoring.multipliers.entries[1].value, 5);
    EXPECT_EQ(gScoring.multipliers.entries[2].qsoIndex, 2);
    EXPECT_EQ(gScoring.multipliers.entries[2].value, 3);
}

TEST_F(ScoringDifferences, ADupeWithForcedPointsScoresOnlyInTheIncrementalUpdate) {
    select(VEKKARON);
    const ContestRules& r = rules();
    add({"OH3AA", timeInPeriod(r, 0, 1), 80});
    add({"OH3AA", timeInPeriod(r, 0, 2), 80, '7'});
    EXPECT_TRUE(isDupe(1));
    EXPECT_EQ(points(1), 7);
    EXPECT_EQ(gScoring.totals.points, 12);
    recountLog();
    EXPECT_TRUE(isDupe(1));
    EXPECT_EQ(points(1), 7);              // the flags keep the forced points
    EXPECT_EQ(gScoring.totals.points, 5);  // the tallies count none of a dupe
}

// The recount's chains stop at a contact that is not counted.
TEST_F(ScoringDifferences, AnUncountedContactBreaksTheRecountChain) {
    select(VEKKARON);
    const ContestRules& r = rules();
    add({"OH3AA", timeInPeriod(r, 0, 1), 80});
    add({"OH3AA", timeInPeriod(r, 0, 2), 80, '?'});
    add({"OH3AA", timeInPeriod(r, 0, 3), 80});
    add({"OH3AA", timeInPeriod(r, 0, 4), 80});
    EXPECT_EQ(flags(1), 0);   // not counted: never a dupe in the update
    EXPECT_TRUE(isDupe(2));   // compared with contact 0
    EXPECT_TRUE(isDupe(3));
    EXPECT_EQ(gScoring.totals.dupes, 2);
    EXPECT_EQ(gScoring.totals.qsos, 1);

    recountLog();
    EXPECT_EQ(flags(1), FLAG_DUPE);  // the uncounted contact itself is marked a dupe
    EXPECT_FALSE(isDupe(2));         // after it, compared only with later ones
    EXPECT_TRUE(isDupe(3));
    EXPECT_EQ(gScoring.totals.dupes, 2);
    EXPECT_EQ(gScoring.totals.qsos, 2);
}

TEST_F(ScoringDifferences, OnlyTheUpdateComparesWithAnEarlierUncountedContact) {
    select(VEKKARON);
    const ContestRules& r = rules();
    add({"OH3AA", timeInPeriod(r, 0, 1), 80, 'H'});
    add({"OH3AA", timeInPeriod(r, 0, 2), 80});
    EXPECT_TRUE(isDupe(1));  // the update looks at every earlier contact
    recountLog();
    EXPECT_FALSE(isDupe(1));  // no chain leads on from a contact that is not counted
}
}  // namespace
