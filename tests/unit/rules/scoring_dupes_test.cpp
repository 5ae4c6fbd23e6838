// SPDX-License-Identifier: GPL-3.0-or-later
// Dupe rule over the built-in contests, in the incremental update and in the
// recount, and the period-change rule of sameStationAtPeriodChange.
#include "rules/scoring_test_support.h"

namespace {
class ScoringDupes : public ScoringFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ScoringDupes, SecondContactWithOneCallInOnePeriodAndBandIsADupe) {
    select(GetParam());
    const ContestRules& r = rules();
    add({"OH3ABC", timeInPeriod(r, 0, 1), r.band1});
    add({"oh3abc", timeInPeriod(r, 0, 2), r.band1});  // case does not matter
    add({"OH3ABC/P", timeInPeriod(r, 0, 3), r.band1});  // another station
    EXPECT_FALSE(isDupe(0));
    EXPECT_TRUE(isDupe(1));
    EXPECT_FALSE(isDupe(2));
    EXPECT_EQ(gScoring.totals.dupes, 1);
    EXPECT_EQ(gScoring.totals.qsos, 2);
    EXPECT_EQ(points(1), 0);

    uint8_t incremental[3] = {flags(0), flags(1), flags(2)};
    recountLog();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(flags(i), incremental[i]) << i;
    EXPECT_EQ(gScoring.totals.dupes, 1);
    EXPECT_EQ(gScoring.totals.qsos, 2);
}

TEST_P(ScoringDupes, SameCallOnTheOtherBandIsNoDupe) {
    select(GetParam());
    const ContestRules& r = rules();
    if (r.band2 == 0) GTEST_SKIP() << "one band";
    add({"OH3ABC", timeInPeriod(r, 0, 1), r.band1});
    add({"OH3ABC", timeInPeriod(r, 0, 2), r.band2});
    EXPECT_FALSE(isDupe(1));
    recountLog();
    EXPECT_FALSE(isDupe(1));
}

// The very next contact in the next period is a dupe only when the rules
// forbid working the same station again at the period change.
TEST_P(ScoringDupes, PeriodChangeRule) {
    select(GetParam());
    const ContestRules& r = rules();
    if (r.periodCount < 2) GTEST_SKIP() << "one period";
    bool forbidden = r.sameStationAtPeriodChange == 0;

    add({"OH3ABC", timeInPeriod(r, 0, r.periodMinutes - 1), r.band1});
    add({"OH3ABC", timeInPeriod(r, 1, 0), r.band1});  // next contact, next period
    add({"OH4XY", timeInPeriod(r, 1, 1), r.band1});
    EXPECT_EQ(isDupe(1), forbidden);
    recountLog();
    EXPECT_EQ(isDupe(1), forbidden);
}

TEST_P(ScoringDupes, PeriodChangeWithAnotherCallBetweenIsNoDupe) {
    select(GetParam());
    const ContestRules& r = rules();
    if (r.periodCount < 2) GTEST_SKIP() << "one period";
    add({"OH3ABC", timeInPeriod(r, 0, r.periodMinutes - 1), r.band1});
    add({"OH4XY", timeInPeriod(r, 1, 0), r.band1});
    add({"OH3ABC", timeInPeriod(r, 1, 1), r.band1});
    EXPECT_FALSE(isDupe(2));
    recountLog();
    EXPECT_FALSE(isDupe(2));
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, ScoringDupes, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15));

using ScoringDupeRule = ScoringFixture;

// From the last period back to period 0 is no "next period", whatever the rule.
TEST_F(ScoringDupeRule, WrapFromLastPeriodToFirstIsNoPeriodChangeDupe) {
    select(PERUSKILPAILU_CW);  // four 15-minute periods, repeat forbidden
    const ContestRules& r = rules();
    add({"OH3ABC", timeInPeriod(r, 3, 14), 80});
    add({"OH3ABC", timeInPeriod(r, 4, 0), 80});  // period 0 of the next hour
    EXPECT_EQ(periodOf(recordAt(1).time), 0);
    EXPECT_FALSE(isDupe(1));
    recountLog();
    EXPECT_FALSE(isDupe(1));
}

TEST_F(ScoringDupeRule, TwoPeriodsOnIsNoDupe) {
    select(PERUSKILPAILU_CW);
    const ContestRules& r = rules();
    add({"OH3ABC", timeInPeriod(r, 0, 14), 80});
    add({"OH3ABC", timeInPeriod(r, 2, 0), 80});
    EXPECT_FALSE(isDupe(1));
}

TEST_F(ScoringDupeRule, CurrentIsDupeLooksBothWaysAndChangesNothing) {
    select(VEKKARON);
    const ContestRules& r = rules();
    put({"OH3ABC", timeInPeriod(r, 0, 1), 80});
    put({"OH4XY", timeInPeriod(r, 0, 2), 80});
    put({"OH3ABC", timeInPeriod(r, 0, 3), 80});
    recountLog();
    uint8_t before[3] = {flags(0), flags(1), flags(2)};
    gLog.editIndex = 0;
    EXPECT_TRUE(currentIsDupe());  // the later contact in the same period
    gLog.editIndex = 1;
    EXPECT_FALSE(currentIsDupe());
    gLog.editIndex = 2;
    EXPECT_TRUE(currentIsDupe());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(flags(i), before[i]);
}

TEST_F(ScoringDupeRule, CurrentIsDupeIgnoresTheWaitingRow) {
    select(VEKKARON);
    put({"OH3ABC", timeInPeriod(rules(), 0, 1), 80});
    put({"OH3ABC", timeInPeriod(rules(), 0, 2), 80});  // untouched waiting row
    gLog.lastRowWaiting = true;
    gLog.editIndex = 0;
    EXPECT_FALSE(currentIsDupe());
}

TEST_F(ScoringDupeRule, IsRepeatContactTable) {
    select(PERUSKILPAILU_CW);  // repeat at the period change forbidden
    const ContestRules& r = rules();
    struct Case {
        int periodA, periodB, bandB;
        bool adjacent;
        bool expected;
    } cases[] = {
        {0, 0, 80, true, true},   {0, 0, 40, true, false},  {0, 1, 80, true, true},
        {0, 1, 80, false, false}, {0, 1, 40, true, false},  {1, 0, 80, true, false},
        {0, 2, 80, true, false},  {3, 0, 80, true, false},
    };
    for (const Case& c : cases) {
        resetLog();
        put({"OH3ABC", timeInPeriod(r, c.periodA, 1), 80});
        if (!c.adjacent) put({"OH9ZZ", timeInPeriod(r, c.periodA, 2), 80});
        int b = put({"OH3ABC", timeInPeriod(r, c.periodB, 3), c.bandB});
        EXPECT_EQ(isRepeatContact(0, b), c.expected)
            << c.periodA << "->" << c.periodB << " band " << c.bandB << " adjacent " << c.adjacent;
    }
    gRules.rows[PERUSKILPAILU_CW].sameStationAtPeriodChange = 1;
    resetLog();
    put({"OH3ABC", timeInPeriod(r, 0, 1), 80});
    put({"OH3ABC", timeInPeriod(r, 1, 1), 80});
    EXPECT_FALSE(isRepeatContact(0, 1));
}
}  // namespace
