// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "model/contest_rules.h"
#include "rules/rule_file.h"

namespace {
// Covers the contest rules from the built-in table to the bytes of the rule file, and the period
// arithmetic that depends on them. Tests that use gRules run in the fixture, which resets the
// table first, because they change or read selectedContest. The others bring their own
// ContestRules or read BUILTIN_CONTESTS and need no reset. Names are in code page 437, one byte a
// letter, which the name search and the 32-byte name field rely on.
class ContestRulesTest : public ::testing::Test {
protected:
    void SetUp() override { resetRules(); }
};

// Starts from the null contest and sets the three fields the period depends on, cast to the 16-bit
// type they are stored in.
ContestRules periods(int startHourOdd, int minutes, int count) {
    ContestRules r = nullContestRules();
    r.startHourOdd = static_cast<int16_t>(startHourOdd);
    r.periodMinutes = static_cast<int16_t>(minutes);
    r.periodCount = static_cast<int16_t>(count);
    return r;
}
}  // namespace

TEST(PeriodOf, UnsignedSixteenBitArithmetic) {
    struct Case {
        // time is in minutes from midnight, and odd set to 1 takes 60 off before the division. At
        // 570 with odd 1: 510 / 60 = 8, mod 2 = 0; with odd 0: 570 / 60 = 9, mod 2 = 1.
        int odd, minutes, count, time, period;
    } cases[] = {
        {1, 60, 2, 570, 0},   // 09:30, odd hours
        {1, 60, 2, 630, 1},   // 10:30
        {0, 60, 2, 570, 1},
        {0, 60, 2, 630, 0},
        {1, 60, 2, 30, 1},    // 00:30 wraps: 65506 / 60 = 1091, mod 2 = 1
        {1, 60, 2, 59, 0},    // 65535 / 60 = 1092, mod 2 = 0
        {1, 60, 2, 60, 0},
        {0, 15, 4, 0, 0},
        {0, 15, 4, 59, 3},
        {0, 15, 4, 60, 0},
        {0, 20, 6, 1439, 5},  // 23:59: 71 mod 6
        {0, 60, 1, 1000, 0},  // one period: always 0
        {1, 120, 1, 5, 0},
    };
    for (Case c : cases)
        EXPECT_EQ(periodOfUnder(periods(c.odd, c.minutes, c.count), c.time), c.period)
            << c.odd << " " << c.minutes << " " << c.count << " " << c.time;
}

// periodMinutes and periodCount are both divisors, so zero must never reach the division; negative
// values give period 0 as well.
TEST(PeriodOf, DamagedDivisorsGivePeriodZero) {
    EXPECT_EQ(periodOfUnder(periods(0, 0, 2), 600), 0);
    EXPECT_EQ(periodOfUnder(periods(0, -5, 2), 600), 0);
    EXPECT_EQ(periodOfUnder(periods(0, 60, 0), 600), 0);
    EXPECT_EQ(periodOfUnder(periods(0, 60, -1), 600), 0);
}

TEST_F(ContestRulesTest, PeriodOfUsesTheSelectedContest) {
    gRules.selectedContest = 1;  // Vekkaron Muistokilpailu: odd hours, 60 min, 2
    EXPECT_EQ(periodOf(570), 0);
    EXPECT_EQ(periodOf(630), 1);
    gRules.selectedContest = 9;  // Peruskilpailu: 15 min, 4 periods
    // 530 / 15 = 35, and 35 mod 4 = 3.
    EXPECT_EQ(periodOf(8 * 60 + 50), 3);
}

TEST_F(ContestRulesTest, ResetTableAndNullRow) {
    EXPECT_EQ(gRules.contestCount, 16);
    EXPECT_EQ(gRules.selectedContest, -1);
    // With nothing selected (-1), currentRules falls back to the null row.
    EXPECT_STREQ(currentRules().name, "<NULL>");
    const ContestRules& n = gRules.rows[NULL_CONTEST_INDEX];
    EXPECT_EQ(n.periodMinutes, 120);
    EXPECT_EQ(n.periodCount, 1);
    EXPECT_EQ(n.groupType, 2);
    EXPECT_EQ(n.groupLength, 5);
    EXPECT_EQ(n.messageContent, 3);
    EXPECT_EQ(n.ownDistrictCounts, 1);
    EXPECT_EQ(n.band1, 0);
    gRules.selectedContest = 3;
    EXPECT_STREQ(currentRules().name, "Kuutosten Kuudennen P\x84iv\x84n CUP");
    EXPECT_EQ(std::strlen(currentRules().name), 30u);
}

TEST_F(ContestRulesTest, FindContestByNameIgnoresAzCase) {
    EXPECT_EQ(findContestByName("kalakukkokilpailu"), 5);
    EXPECT_EQ(findContestByName("WPA-KILPAILU"), 15);
    EXPECT_EQ(findContestByName("OH-KEV\x84TKILPAILU"), 6);   // ä stays ä
    EXPECT_EQ(findContestByName("OH-KEV\x8ETKILPAILU"), -1);  // Ä is another letter
    EXPECT_EQ(findContestByName("Kalakukko"), -1);
    EXPECT_EQ(findContestByName("<NULL>"), -1);  // not among the file's contests
    EXPECT_EQ(findContestByName(""), -1);
}

TEST(BuiltinContests, RuleFileBytes) {
    uint8_t file[RULE_FILE_BUILTIN_BYTES];
    encodeBuiltinRuleFile(file);
    // 16 records of 74 bytes: a 32-byte name and 21 little-endian 16-bit numbers.
    EXPECT_EQ(sizeof file, 1184u);
    // Row 0, Kuntakilpailu: name, then 0 60 1 0 0 5 2 0 1 1 3 2 1 0 0 1 1 1 5 80 0.
    const uint8_t row0Numbers[42] = {0, 0, 60, 0, 1, 0, 0, 0, 0, 0, 5, 0, 2, 0, 0, 0, 1, 0, 1, 0, 3,
                                     0, 2, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 5, 0, 80, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(file, "Kuntakilpailu\0\0\0", 16));
    for (int i = 13; i < 32; ++i) EXPECT_EQ(file[i], 0) << i;
    EXPECT_EQ(0, std::memcmp(file + 32, row0Numbers, 42));
    // Row 3: the 30-character name, its NUL and one spare NUL.
    const uint8_t* row3 = file + 3 * 74;
    EXPECT_EQ(0, std::memcmp(row3, "Kuutosten Kuudennen P\x84iv\x84n CUP\0\0", 32));
    // Number n of a record, counted from 0, starts at byte 32 + 2 * n. The values are small, so
    // looking at the low byte is enough.
    EXPECT_EQ(row3[32 + 2 * 13], 6);  // specialDistrict
    EXPECT_EQ(row3[32 + 2 * 11], 4);  // multiplierKind
    // Row 6, OH-Kevätkilpailu: bands 15 and 10.
    const uint8_t* row6 = file + 6 * 74;
    // 70 is 32 + 2 * 19 and 72 is 32 + 2 * 20: band1 and band2, the last two numbers.
    EXPECT_EQ(row6[70], 15);
    EXPECT_EQ(row6[72], 10);
    // Row 8, Kusoralli: 20-minute periods, 6 of them, extraOption 4.
    const uint8_t* row8 = file + 8 * 74;
    EXPECT_EQ(row8[34], 20);
    EXPECT_EQ(row8[36], 6);
    EXPECT_EQ(row8[52], 4);
    // Row 13, International (sarjanumero): no bands, so never scored.
    EXPECT_EQ(BUILTIN_CONTESTS[13].band1, 0);
    EXPECT_EQ(BUILTIN_CONTESTS[14].band1, 0);
    // Row 15, WPA-kilpailu: last record ends the file.
    EXPECT_EQ(0, std::memcmp(file + 15 * 74, "WPA-kilpailu", 13));
    EXPECT_EQ(file[15 * 74 + 52], 5);
    EXPECT_EQ(file[1183], 0);
}

TEST(ContestRulesRecord, DecodeIsTheInverseOfEncode) {
    for (const ContestRules& r : BUILTIN_CONTESTS) {
        uint8_t bytes[CONTEST_RULES_SIZE];
        encodeContestRules(r, bytes);
        ContestRules back = decodeContestRules(bytes);
        uint8_t again[CONTEST_RULES_SIZE];
        // Comparing encoded bytes covers the whole record at once and leaves any struct padding
        // out of it.
        encodeContestRules(back, again);
        EXPECT_EQ(0, std::memcmp(bytes, again, sizeof bytes)) << r.name;
        EXPECT_EQ(back.pointsPerMult, r.pointsPerMult);
        EXPECT_EQ(back.band2, r.band2);
    }
    uint8_t negative[CONTEST_RULES_SIZE] = {};
    // 0xFFFE read as a signed 16-bit number is -2; an unsigned read would give 65534.
    negative[70] = 0xFE;
    negative[71] = 0xFF;
    EXPECT_EQ(decodeContestRules(negative).band1, -2);
}

TEST(ContestRulesRecord, CheckReplacesDangerousValues) {
    ContestRules ok = BUILTIN_CONTESTS[7];
    // The second argument may be null when only the count of replaced values is wanted.
    EXPECT_EQ(checkContestRules(ok, nullptr), 0);

    ContestRules r = BUILTIN_CONTESTS[7];
    r.periodMinutes = 0;
    r.periodCount = 9;
    r.groupLength = 6;
    r.normalPoints = 16;
    r.specialDistrict = 10;
    r.pointsPerMult = 30000;  // unusual, kept
    r.band1 = 160;            // kept
    // Fills the name to its last byte with no NUL; the check must cut it to 31 characters.
    std::memset(r.name, 'X', sizeof r.name);
    const char* bad = nullptr;
    // The six are the name, both period numbers, groupLength, normalPoints and specialDistrict;
    // the text returned names just one of them.
    EXPECT_EQ(checkContestRules(r, &bad), 6);
    EXPECT_STREQ(bad, "nimi");
    EXPECT_EQ(std::strlen(r.name), 31u);
    EXPECT_EQ(r.periodMinutes, 10);
    EXPECT_EQ(r.periodCount, 1);
    EXPECT_EQ(r.groupLength, 5);
    EXPECT_EQ(r.normalPoints, 1);
    EXPECT_EQ(r.specialDistrict, 0);
    EXPECT_EQ(r.pointsPerMult, 30000);
    EXPECT_EQ(r.band1, 160);
}
