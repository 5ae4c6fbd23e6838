// SPDX-License-Identifier: GPL-3.0-or-later
// Multiplier kinds, the list and its capacity, and the multiplier column text.
#include "rules/scoring_test_support.h"

namespace {
using ScoringMultipliers = ScoringFixture;

TEST_F(ScoringMultipliers, StationsOfTheSpecialDistrictAreMultipliersOfTheirOwn) {
    select(KUUTOSTEN);  // kind 4, special district 6, per band and period
    const ContestRules& r = rules();
    add({"OH6AB", timeInPeriod(r, 0, 1), 80, ' ', 12});
    EXPECT_TRUE(isMult(0));
    ASSERT_EQ(gScoring.multipliers.count, 1);
    // Station entries carry -1 in value and are told apart by call, so they cannot collide with a
    // district number.
    EXPECT_EQ(gScoring.multipliers.entries[0].value, -1);  // a station, not district 6
    add({"OH5XY", timeInPeriod(r, 0, 2), 80, ' ', 13});
    EXPECT_TRUE(isMult(1));
    EXPECT_EQ(gScoring.multipliers.entries[1].value, 5);
    add({"OH6AB", timeInPeriod(r, 0, 3), 80, ' ', 14});   // same station again (a dupe too)
    add({"OH6CD", timeInPeriod(r, 0, 4), 80, ' ', 15});   // another station
    add({"oh6ab", timeInPeriod(r, 0, 5), 80, ' ', 16});   // stations are told apart by exact call
    add({"OH6AB", timeInPeriod(r, 1, 5), 80, ' ', 17});   // next period counts anew
    add({"OH5ZZ", timeInPeriod(r, 0, 6), 80, ' ', 18});   // district 5 taken
    add({"OH2QQ", timeInPeriod(r, 0, 7), 80, ' ', 19});   // own district, not counted
    EXPECT_FALSE(isMult(2));
    EXPECT_TRUE(isDupe(2));
    EXPECT_TRUE(isMult(3));
    EXPECT_TRUE(isMult(4));
    EXPECT_TRUE(isMult(5));
    EXPECT_FALSE(isMult(6));
    EXPECT_FALSE(isMult(7));
    // Contacts 0, 1, 3, 4 and 5. The lower-case call is among them although the dupe rule ignores
    // case: a contact can be a dupe and still bring a multiplier.
    EXPECT_EQ(gScoring.totals.mults, 5);

    // The recount writes the flags anew, so the incremental result has to be copied first.
    uint8_t incremental[8];
    for (int i = 0; i < 8; ++i) incremental[i] = flags(i);
    recountLog();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(flags(i), incremental[i]) << i;
}

TEST_F(ScoringMultipliers, OwnDistrictCountsWhenTheRulesSaySo) {
    select(VEKKARON);  // own district counts
    add({"OH2QQ", timeInPeriod(rules(), 0, 1), 80});
    EXPECT_TRUE(isMult(0));
    select(VIITOSTEN);  // it does not
    resetLog();
    recountLog();
    add({"OH2QQ", timeInPeriod(rules(), 0, 1), 80});
    EXPECT_FALSE(isMult(0));
}

TEST_F(ScoringMultipliers, DistrictsPerBandAndPeriod) {
    select(VIITOSTEN);  // per band and per period
    const ContestRules& r = rules();
    add({"OH3AA", timeInPeriod(r, 0, 1), 80});
    add({"OH3AB", timeInPeriod(r, 0, 2), 80});
    add({"OH3AC", timeInPeriod(r, 0, 3), 40});
    add({"OH3AD", timeInPeriod(r, 1, 3), 80});
    add({"OH3AE", timeInPeriod(r, 1, 4), 40});
    add({"OH3AF", timeInPeriod(r, 1, 5), 40});
    // The key is district, band and period together. Contacts 0, 2, 3 and 4 are the four pairs of
    // band and period for district 3; contact 1 repeats the first pair and contact 5 the last.
    bool expected[] = {true, false, true, true, true, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(isMult(i), expected[i]) << i;

    select(VEKKARON);  // per band only
    resetLog();
    // Recounting the emptied log also empties the multiplier list. District 3 entries left from
    // the first half would otherwise make OH3AA look already worked.
    recountLog();
    add({"OH3AA", timeInPeriod(rules(), 0, 1), 80});
    add({"OH3AD", timeInPeriod(rules(), 1, 3), 80});
    add({"OH3AC", timeInPeriod(rules(), 1, 4), 40});
    EXPECT_TRUE(isMult(0));
    // Period 1 makes no difference here: district 3 on 80 was taken in period 0.
    EXPECT_FALSE(isMult(1));
    EXPECT_TRUE(isMult(2));
}

// A number of -1 stands for none received and must not enter the list as a value; 999 is an
// ordinary number.
TEST_F(ScoringMultipliers, NumbersNeedAReceivedNumber) {
    select(KUNTAKILPAILU);
    add({"OH3AA", timeInPeriod(rules(), 0, 1), 80, ' ', -1});
    add({"OH3AB", timeInPeriod(rules(), 0, 2), 80, ' ', 999});
    EXPECT_FALSE(isMult(0));
    EXPECT_TRUE(isMult(1));
}

TEST_F(ScoringMultipliers, DistrictsAnd99xNumbers) {
    gRules.rows[VEKKARON].multiplierKind = MULT_DISTRICTS_AND_99X;
    select(VEKKARON);
    const ContestRules& r = rules();
    add({"OH3AA", timeInPeriod(r, 0, 1), 80, ' ', 995});
    add({"OH3AB", timeInPeriod(r, 0, 2), 80, ' ', 995});
    // 300 is no 99x number, so this contact is judged by its district. The two before it did not
    // claim district 3, and the repeated 995 did not fall back to it either, though it was still
    // free.
    add({"OH3AC", timeInPeriod(r, 0, 3), 80, ' ', 300});  // district 3 is still missing
    EXPECT_TRUE(isMult(0));
    EXPECT_FALSE(isMult(1));
    EXPECT_TRUE(isMult(2));
    EXPECT_EQ(gScoring.multipliers.entries[0].value, 995);
    EXPECT_EQ(gScoring.multipliers.entries[1].value, 3);
}

TEST_F(ScoringMultipliers, ReceivedGroups) {
    gRules.rows[VEKKARON].multiplierKind = MULT_GROUPS;
    select(VEKKARON);
    const ContestRules& r = rules();
    add({"OH3AA", timeInPeriod(r, 0, 1), 80, ' ', 100, "ABCDE"});
    add({"OH3AB", timeInPeriod(r, 0, 2), 80, ' ', 100, "ABCDE"});
    // Groups are compared with case, so this is a new one.
    add({"OH3AC", timeInPeriod(r, 0, 3), 80, ' ', 100, "abcde"});
    EXPECT_TRUE(isMult(0));
    EXPECT_FALSE(isMult(1));
    EXPECT_TRUE(isMult(2));
    EXPECT_STREQ(gScoring.multipliers.entries[0].group, "ABCDE");
}

TEST_F(ScoringMultipliers, RemovingAContactTakesItsEntriesOut) {
    select(VEKKARON);
    add({"OH3AA", timeInPeriod(rules(), 0, 1), 80});
    add({"OH4AA", timeInPeriod(rules(), 0, 2), 80});
    // Only the list changes, not the log. The entry of contact 1 moves up to the first place but
    // keeps qsoIndex 1.
    removeMultipliersOf(0);
    ASSERT_EQ(gScoring.multipliers.count, 1);
    EXPECT_EQ(gScoring.multipliers.entries[0].qsoIndex, 1);
}

// A full log of contacts that each bring a multiplier fits the list.
TEST_F(ScoringMultipliers, EveryContactOfAFullLogFitsTheList) {
    // Groups give as many different values as there are contacts, which districts could not.
    gRules.rows[VEKKARON].multiplierKind = MULT_GROUPS;
    gRules.rows[VEKKARON].multPerBand = 0;
    gRules.selectedContest = VEKKARON;
    for (int i = 0; i < LOG_CAPACITY_LIMIT - 1; ++i) {
        char call[11], group[6];
        // Four digits keep the calls and groups distinct. "G0000" and its terminator fill the six
        // bytes of group exactly.
        std::snprintf(call, sizeof call, "OH3A%04d", i);
        std::snprintf(group, sizeof group, "G%04d", i);
        put({call, timeInPeriod(rules(), i % 2, 1), 80, ' ', 100, group});
    }
    recountLog();
    EXPECT_EQ(gScoring.multipliers.count, LOG_CAPACITY_LIMIT - 1);
    EXPECT_EQ(gScoring.totals.mults, LOG_CAPACITY_LIMIT - 1);
    for (int i = 0; i < LOG_CAPACITY_LIMIT - 1; ++i) ASSERT_TRUE(isMult(i)) << i;
}

TEST_F(ScoringMultipliers, AFullListRefusesFurtherEntries) {
    select(VEKKARON);
    put({"OH3AA", timeInPeriod(rules(), 0, 1), 80});
    gScoring.multipliers.count = MULTIPLIER_LIST_CAPACITY;
    // No call gives district 42, so the 0 returned below comes from the full list and not from a
    // match with an existing entry.
    for (MultiplierEntry& e : gScoring.multipliers.entries) e = MultiplierEntry{42, {}, 0, 0};
    EXPECT_EQ(checkMultiplier(MULT_DISTRICTS, 0), 0);
    EXPECT_EQ(gScoring.multipliers.count, MULTIPLIER_LIST_CAPACITY);
}

// One contact and the column text expected for it. The text is six characters wide in each case,
// padded with blanks, so the column stays aligned.
struct TextCase {
    int contest;
    int kind;  // -1: as the contest has it
    const char* call;
    int number;
    const char* group;
    int band;
    const char* text;
};

// Whether the band is shown depends on the contest: 995 reads "995/80" under VEKKARON but "   995"
// under NELOSTEN. A station loses what follows the slash, so "OH6AB/P" becomes "OH6AB ". A call
// without a district digit shows "OH-", even when its prefix is SM.
TEST_F(ScoringMultipliers, MultiplierColumnText) {
    const TextCase cases[] = {
        {KUNTAKILPAILU, -1, "OH3AA", 45, "", 80, "   045"},
        {OH_KEVAT, -1, "OH3AA", 45, "", 15, "045/15"},
        {VEKKARON, MULT_DISTRICTS_AND_99X, "OH3AA", 995, "", 80, "995/80"},
        {NELOSTEN, MULT_DISTRICTS_AND_99X, "OH3AA", 995, "", 80, "   995"},
        {KUUTOSTEN, -1, "OH6ABC", 12, "", 80, "OH6ABC"},
        {KUUTOSTEN, -1, "OH6AB/P", 12, "", 80, "OH6AB "},
        {NELOSTEN, -1, "OH4A", 12, "", 80, "OH4A  "},
        {VEKKARON, MULT_DISTRICTS_AND_STATIONS, "OH0AB", 12, "", 40, " AB/40"},
        {VEKKARON, MULT_GROUPS, "OH3AA", 12, "AB   ", 80, " AB   "},
        {KUUTOSTEN, -1, "OH5XY", 12, "", 80, "   OH5"},
        {VEKKARON, -1, "OH5XY", 12, "", 40, "OH5/40"},
        {VEKKARON, -1, "OHXY", 12, "", 80, "OH-/80"},
        {NELOSTEN, -1, "SMXY", 12, "", 80, "   OH-"},
    };
    for (const TextCase& c : cases) {
        // The kind set for one case would otherwise stay in the row. VEKKARON is used with several
        // kinds and later with its own.
        resetRules();
        if (c.kind >= 0) gRules.rows[c.contest].multiplierKind = static_cast<int16_t>(c.kind);
        gRules.selectedContest = static_cast<int16_t>(c.contest);
        QsoRecord q = makeRecord({c.call, 0, c.band, ' ', c.number, c.group});
        q.flags = FLAG_COUNTED | FLAG_MULT;
        EXPECT_STREQ(multiplierText(q), c.text) << c.call << " under " << gRules.rows[c.contest].name;
        // Without FLAG_MULT the column is blank, whatever the call and number are.
        q.flags = FLAG_COUNTED;
        EXPECT_STREQ(multiplierText(q), "      ");
    }
    EXPECT_EQ(errorBoxesShown(), 0);
}

// The call has seven characters and the column six, so the D is dropped and one error box appears.
// Cutting at a slash, as in the table above, shows none.
TEST_F(ScoringMultipliers, LongStationSuffixIsWarnedAboutAndCut) {
    gRules.selectedContest = KUUTOSTEN;
    QsoRecord q = makeRecord({"OH6ABCD", 0, 80});
    q.flags = FLAG_COUNTED | FLAG_MULT;
    EXPECT_STREQ(multiplierText(q), "OH6ABC");
    EXPECT_EQ(errorBoxesShown(), 1);
}
}  // namespace
