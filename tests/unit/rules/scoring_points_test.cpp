// SPDX-License-Identifier: GPL-3.0-or-later
// Points, marks, districts and the uncertain exchange.
#include "rules/scoring_test_support.h"

namespace {
using ScoringPoints = ScoringFixture;

TEST_F(ScoringPoints, KuntakilpailuGivesMobileAndPortableStationsThreePoints) {
    select(KUNTAKILPAILU);
    const ContestRules& r = rules();
    add({"OH3ABC/M", timeInPeriod(r, 0, 1), 80, ' ', 545});
    add({"OH3ABC/P", timeInPeriod(r, 0, 2), 80, ' ', 546});
    add({"OH3ABC", timeInPeriod(r, 0, 3), 80, ' ', 547});
    // The lower-case suffix earns the normal 2 points, which makes the total 3 + 3 + 2 + 2 = 10.
    add({"OH4ABC/m", timeInPeriod(r, 0, 4), 80, ' ', 548});  // only upper case counts
    EXPECT_EQ(points(0), 3);
    EXPECT_EQ(points(1), 3);
    EXPECT_EQ(points(2), 2);
    EXPECT_EQ(points(3), 2);
    EXPECT_EQ(gScoring.totals.points, 10);
}

// The flags and the totals part ways here. The contact on 40 gets its multiplier flag, but the
// totals leave that band out: three contacts have the flag and mults is 2, four are logged and
// qsos is 3.
TEST_F(ScoringPoints, KuntakilpailuNumberIsAMultiplierOncePerBand) {
    select(KUNTAKILPAILU);
    const ContestRules& r = rules();
    add({"OH3ABC", timeInPeriod(r, 0, 1), 80, ' ', 545});
    add({"OH3XYZ", timeInPeriod(r, 0, 2), 80, ' ', 545});
    add({"OH3XYZ", timeInPeriod(r, 0, 3), 40, ' ', 545});  // band 40 is outside the rules: no tally
    add({"OH4AA", timeInPeriod(r, 0, 4), 80, ' ', 123});
    EXPECT_TRUE(isMult(0));
    EXPECT_FALSE(isMult(1));
    EXPECT_TRUE(isMult(2));  // a band of its own in the list
    EXPECT_TRUE(isMult(3));
    EXPECT_EQ(gScoring.totals.mults, 2);
    EXPECT_EQ(gScoring.totals.qsos, 3);
    // 7 points and 2 multipliers of 5 points: "QSOt + Kertoimet".
    EXPECT_EQ(gScoring.totals.score, 2 * 5 + 6);
}

// A digit sets the points outright, A gives 10 and B 15 in either case. '0' scores nothing but is
// still a counted QSO, while '?', '-' and 'H' cancel the contact. Case matters for H: 'h' is an
// unknown mark like 'X' and leaves the normal 5.
TEST_F(ScoringPoints, MarksFixOrCancelThePoints) {
    select(VEKKARON);  // normal points 5
    const ContestRules& r = rules();
    struct Case {
        char mark;
        int points;
        bool counted;
    } cases[] = {
        {' ', 5, true},  {'0', 0, true},  {'1', 1, true},  {'2', 2, true},  {'3', 3, true},
        {'4', 4, true},  {'5', 5, true},  {'6', 6, true},  {'7', 7, true},  {'8', 8, true},
        {'9', 9, true},  {'A', 10, true}, {'a', 10, true}, {'B', 15, true}, {'b', 15, true},
        {'?', 0, false}, {'-', 0, false}, {'H', 0, false}, {'h', 5, true},  {'X', 5, true},
    };
    int expectedTotal = 0, expectedQsos = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        char call[11];
        // Each mark gets a call of its own, from OH3AAA to OH3AAT. With one shared call the
        // contacts after the first would be dupes and the totals would not add up to 110 points
        // and 17 QSOs.
        std::snprintf(call, sizeof call, "OH3A%c%c", 'A' + static_cast<int>(i / 26), 'A' + static_cast<int>(i % 26));
        int index = add({call, timeInPeriod(r, 0, 1), 80, cases[i].mark});
        EXPECT_EQ(points(index), cases[i].points) << "mark '" << cases[i].mark << "'";
        EXPECT_EQ((flags(index) & FLAG_COUNTED) != 0, cases[i].counted) << "mark '" << cases[i].mark << "'";
        expectedTotal += cases[i].points;
        expectedQsos += cases[i].counted ? 1 : 0;
    }
    EXPECT_EQ(gScoring.totals.points, expectedTotal);
    EXPECT_EQ(gScoring.totals.qsos, expectedQsos);
    recountLog();
    EXPECT_EQ(gScoring.totals.points, expectedTotal);
    EXPECT_EQ(gScoring.totals.qsos, expectedQsos);
}

// A contact that is not counted scores no points and no QSO; its multiplier
// follows uncertainCountsAsMult like any uncertain contact's.
TEST_F(ScoringPoints, ANotCountedContactScoresNothingButMayBringAMultiplier) {
    select(VEKKARON);
    const ContestRules& r = rules();
    add({"OH3ABC", timeInPeriod(r, 0, 1), 80, 'H'});
    // Comparing the whole byte also proves that FLAG_COUNTED is off and that the points are 0.
    EXPECT_EQ(flags(0), FLAG_MULT);
    EXPECT_EQ(gScoring.totals.qsos, 0);
    EXPECT_EQ(gScoring.totals.points, 0);
    gRules.rows[VEKKARON].uncertainCountsAsMult = 0;
    resetLog();
    select(VEKKARON);
    add({"OH3ABC", timeInPeriod(r, 0, 1), 80, 'H'});
    EXPECT_EQ(flags(0), 0);
    EXPECT_EQ(gScoring.totals.mults, 0);
}

TEST_F(ScoringPoints, SpecialDistrictPointsAndTheExtraOptions) {
    select(KUUTOSTEN);  // normal 2, special district 6 gives 4
    const ContestRules& r = rules();
    add({"OH6AB", timeInPeriod(r, 0, 1), 80, ' ', 12});
    add({"OH5XY", timeInPeriod(r, 0, 2), 80, ' ', 13});
    // The digit after the slash overrides the one in the call, so this station counts as district
    // 6 and earns 4.
    add({"OH5XY/6", timeInPeriod(r, 0, 3), 80, ' ', 14});
    EXPECT_EQ(points(0), 4);
    EXPECT_EQ(points(1), 2);
    EXPECT_EQ(points(2), 4);

    gRules.rows[VEKKARON].extraOption = 1;  // "WDT/TRA muu"
    select(VEKKARON);
    resetLog();
    // With the option on, WDT_NUMBER brings 10 points here, while TRA_NUMBER stays at the normal
    // 5.
    add({"OH1AA", timeInPeriod(rules(), 0, 1), 80, ' ', WDT_NUMBER});
    add({"OH1AB", timeInPeriod(rules(), 0, 2), 80, ' ', TRA_NUMBER});
    add({"OH1AC", timeInPeriod(rules(), 0, 3), 80, ' ', 100});
    EXPECT_EQ(points(0), 10);
    EXPECT_EQ(points(1), 5);
    EXPECT_EQ(points(2), 5);

    select(15);  // "WPA-kilpailu": 3 points, 10 with a group
    resetLog();
    add({"OH1AA", timeInPeriod(rules(), 0, 1), 80, ' ', 100, ""});
    // A group of blanks counts as no group, so it must not earn the 10 points.
    add({"OH1AB", timeInPeriod(rules(), 0, 2), 80, ' ', 100, "     "});
    add({"OH1AC", timeInPeriod(rules(), 0, 3), 80, ' ', 100, "WPA  "});
    EXPECT_EQ(points(0), 3);
    EXPECT_EQ(points(1), 3);
    EXPECT_EQ(points(2), 10);
}

// A digit after a slash wins, even behind a letter, as in "/M/7". With only a letter there, the
// district is the hundreds of the received number: 545 gives 5 and 99 gives 0. Otherwise the third
// character of the call decides, and -1 means that it is no digit.
TEST_F(ScoringPoints, DistrictOfACall) {
    gRules.selectedContest = KUNTAKILPAILU;  // municipality numbers
    struct Case {
        const char* call;
        int number;
        int district;
    } cases[] = {
        {"OH2ABC", 100, 2}, {"OH2ABC/6", 100, 6}, {"OH2ABC/M", 545, 5}, {"OH2ABC/P", 99, 0},
        {"OH2ABC/M/7", 545, 7}, {"OHABC", 100, -1}, {"K", 100, -1}, {"", 100, -1}, {"OH0W", 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(districtOf(makeRecord({c.call, 0, 80, ' ', c.number})), c.district) << c.call;
    gRules.selectedContest = VIITOSTEN;  // serial numbers: a '/' and a letter changes nothing
    EXPECT_EQ(districtOf(makeRecord({"OH2ABC/M", 0, 80, ' ', 545})), 2);
    EXPECT_EQ(errorBoxesShown(), 0);
}

TEST_F(ScoringPoints, DistrictOutOfRangeShowsInternalError003AndUsesZero) {
    gRules.selectedContest = KUNTAKILPAILU;
    // 1234 / 100 is 12, which is no district. The result falls back to 0 and one error box
    // appears, unlike the silent -1 for a call without a digit.
    EXPECT_EQ(districtOf(makeRecord({"OH2ABC/M", 0, 80, ' ', 1234})), 0);
    EXPECT_EQ(errorBoxesShown(), 1);
}

// The own call has no received number to go with it, so "/M" leaves district 2 in force. The
// prefix need not be OH, but the digit must be the third character, which is why G3ABC gives -1.
TEST_F(ScoringPoints, OwnDistrict) {
    struct Case {
        const char* call;
        int district;
    } cases[] = {{"OH2XYZ", 2}, {"OH2XYZ/5", 5}, {"OH2XYZ/M", 2}, {"SM5ABC", 5}, {"G3ABC", -1}, {"", -1}};
    gRules.selectedContest = KUNTAKILPAILU;
    for (const Case& c : cases) {
        std::strcpy(gUserInfo.ownCall, c.call);
        EXPECT_EQ(ownDistrict(), c.district) << c.call;
    }
}

// A contact is uncertain through its mark, its number or its group. Numbers 0 and 1000 are out of
// range while 999 is still good. In the group a character such as '?', '_', '*', '.' or '-' raises
// the doubt, but a short or empty group does not. A mark that only fixes the points, like '7',
// raises none.
TEST_F(ScoringPoints, UncertainExchange) {
    gRules.selectedContest = VEKKARON;  // number and 5-character group
    struct Case {
        char mark;
        int number;
        const char* group;
        bool uncertain;
    } cases[] = {
        {' ', 100, "ABCDE", false}, {' ', 100, "AB C?", true}, {' ', 100, "ABCD_", true},
        {' ', 100, "AB*DE", true},  {' ', 100, "A.CDE", true}, {' ', 100, "-BCDE", true},
        {' ', 100, "", false},      {' ', 0, "ABCDE", true},   {' ', -1, "ABCDE", true},
        {' ', 999, "ABCDE", false}, {' ', 1000, "ABCDE", true}, {'?', 100, "ABCDE", true},
        {'-', 100, "ABCDE", true},  {'H', 100, "ABCDE", true},  {'h', 100, "ABCDE", false},
        {'7', 100, "ABCDE", false}, {' ', 100, "ABCD", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUncertain(makeRecord({"OH3AB", 0, 80, c.mark, c.number, c.group})), c.uncertain)
            << "mark '" << c.mark << "' " << c.number << " '" << c.group << "'";
    gRules.rows[VEKKARON].messageContent = 1;  // number only: the group is not looked at
    EXPECT_FALSE(isUncertain(makeRecord({"OH3AB", 0, 80, ' ', 100, "AB C?"})));
}

TEST_F(ScoringPoints, UncertainGroupBringsNoMultiplierWhenTheRulesSaySo) {
    gRules.rows[VEKKARON].uncertainCountsAsMult = 0;
    select(VEKKARON);
    const ContestRules& r = rules();
    add({"OH3AB", timeInPeriod(r, 0, 1), 80, ' ', 100, "AB C?"});
    EXPECT_FALSE(isMult(0));
    EXPECT_EQ(points(0), 5);  // it still scores its points
    // Also district 3. It brings the multiplier because the uncertain contact before it left the
    // district unclaimed.
    add({"OH3CD", timeInPeriod(r, 0, 2), 80, ' ', 100, "ABCDE"});
    EXPECT_TRUE(isMult(1));

    gRules.rows[VEKKARON].uncertainCountsAsMult = 1;
    resetLog();
    select(VEKKARON);
    add({"OH3AB", timeInPeriod(r, 0, 1), 80, ' ', 100, "AB C?"});
    EXPECT_TRUE(isMult(0));
}

TEST_F(ScoringPoints, PointsColumnText) {
    QsoRecord q = makeRecord({"OH3AB", 0, 80});
    // The points share the flag byte with FLAG_COUNTED. The text must show the low bits alone,
    // right-aligned in two characters; 15, the value of mark 'B', takes four bits.
    q.flags = FLAG_COUNTED | 7;
    EXPECT_STREQ(pointsText(q), " 7");
    q.flags = FLAG_COUNTED | 15;
    EXPECT_STREQ(pointsText(q), "15");
}
}  // namespace
