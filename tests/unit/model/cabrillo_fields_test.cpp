// SPDX-License-Identifier: GPL-3.0-or-later
// The Cabrillo QSO-line conventions: bands to frequency fields and back (kHz
// and designators of other loggers too), the fields of a side by the
// contest's message, the "-" of an empty field, numbers and splitting.
#include "model/cabrillo_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/qso_record.h"

namespace {

// The trip out and back is not one to one, because some bands share a field: 75 and 80 both write
// 3500, so 75 comes back as 80, and in the same way 18 returns as 17 and 13 as 12. Bands 99 and 0
// have no field at all.
TEST(CabrilloFields, BandsToFrequencyFieldsAndBack) {
    const struct {
        int band;
        const char* field;
        int readBack;
    } cases[] = {
        {160, "1800", 160}, {80, "3500", 80},   {75, "3500", 80},   {40, "7000", 40},    {30, "10100", 30},
        {20, "14000", 20},  {17, "18068", 17},  {18, "18068", 17},  {15, "21000", 15},   {12, "24890", 12},
        {13, "24890", 12},  {10, "28000", 10},  {6, "50", 6},       {2, "144", 2},       {70, "432", 70},
        {23, "1.2G", 23},   {99, nullptr, 0},   {0, nullptr, 0},
    };
    for (const auto& c : cases) {
        const char* field = cabrilloFrequencyOfBand(c.band);
        if (c.field == nullptr) {
            EXPECT_EQ(field, nullptr) << c.band;
        } else {
            // Stops the test at a missing field, since the string comparison and the reader below
            // need a real pointer.
            ASSERT_NE(field, nullptr) << c.band;
            EXPECT_STREQ(field, c.field) << c.band;
            EXPECT_EQ(bandOfCabrilloFrequency(field), c.readBack) << c.band;
        }
        // Outside the branch on purpose: a band without a field must also give 0 here.
        EXPECT_EQ(cabrilloBandOf(c.band), c.readBack) << c.band;
    }
}

// A frequency anywhere within the band counts, edges included: 2000 and 7299 are in, 1799 and 7301
// are out. The VHF bands are written as designators but are read in kHz too, so 144300 is band 2
// just as 144 is. "70" gives 0 because the designator of that band is 432, and the very long
// number must not wrap round into a band.
TEST(CabrilloFields, FrequenciesOfOtherLoggers) {
    const struct {
        const char* field;
        int band;
    } cases[] = {
        {"1832", 160}, {"2000", 160}, {"3512", 80},   {"3999", 80},     {"7150", 40},    {"7299", 40},
        {"10120", 30}, {"14025", 20}, {"21300", 15},  {"28500", 10},    {"50150", 6},    {"144300", 2},
        {"432200", 70}, {"1296000", 23},
        // not a band KARVELO knows, or no frequency at all
        {"1799", 0},   {"7301", 0},   {"5350", 0},    {"70", 0},        {"222", 0},      {"0", 0},
        {"", 0},       {"3.5", 0},    {"-", 0},       {"35000000000000", 0},             {"2.3G", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(bandOfCabrilloFrequency(c.field), c.band) << c.field;
}

TEST(CabrilloFields, SideLayoutsByTheMessage) {
    // Packs a layout as count:report,number,group. The last three are positions within the side,
    // counted from 0, and -1 marks a field that is absent.
    auto text = [](const CabrilloSideLayout& l) {
        return std::to_string(l.count) + ":" + std::to_string(l.report) + "," + std::to_string(l.number) + "," +
               std::to_string(l.group);
    };
    const struct {
        int messageContent, fieldsPerSide;
        const char* layout;
    } cases[] = {
        {1, 2, "2:0,1,-1"}, {1, 1, "1:-1,0,-1"}, {1, 3, "0:-1,-1,-1"}, {1, 0, "0:-1,-1,-1"},
        {2, 2, "2:0,-1,1"}, {2, 1, "1:-1,-1,0"},
        {3, 3, "3:0,1,2"},  {3, 2, "2:-1,0,1"},  {3, 1, "0:-1,-1,-1"}, {3, 4, "0:-1,-1,-1"},
        {0, 2, "2:0,1,-1"},  // a damaged content is the number alone
    };
    // With one field fewer than the full message it is the report that is taken as missing:
    // content 3 with two fields puts number at 0 and group at 1. A count that fits no form gives
    // count 0 and -1 throughout.
    for (const auto& c : cases)
        EXPECT_EQ(text(cabrilloLayoutOfCount(c.messageContent, c.fieldsPerSide)), c.layout)
            << c.messageContent << "/" << c.fieldsPerSide;
    EXPECT_EQ(text(cabrilloWrittenLayout(1)), "2:0,1,-1");
    EXPECT_EQ(text(cabrilloWrittenLayout(2)), "2:0,-1,1");
    EXPECT_EQ(text(cabrilloWrittenLayout(3)), "3:0,1,2");
}

TEST(CabrilloFields, EmptyFieldsAndBlanksInside) {
    const struct {
        const char* value;
        const char* field;
        const char* readBack;
    } cases[] = {
        {"", "-", ""},          {"   ", "-", ""},          {"KALLE", "KALLE", "KALLE"},
        {"59 ", "59", "59"},    {"K LL", "K_LL", "K_LL"},   {" KAL", "_KAL", "_KAL"},
        {"A\tB", "A_B", "A_B"}, {"-", "-", ""},
    };
    // Trailing blanks are dropped, while leading and inner ones turn into "_" so the value stays
    // one field. That is not undone on reading: "K LL" returns as "K_LL", and a value of "-"
    // returns empty.
    for (const auto& c : cases) {
        EXPECT_EQ(cabrilloField(c.value), c.field) << '"' << c.value << '"';
        EXPECT_EQ(cabrilloFieldValue(cabrilloField(c.value)), c.readBack) << '"' << c.value << '"';
    }
}

TEST(CabrilloFields, NumbersBothWays) {
    const struct {
        int number, extraOption;
        const char* text;
    } cases[] = {
        {7, 0, "007"}, {245, 0, "245"}, {1000, 0, "1000"}, {NO_NUMBER, 0, ""},
        {WDT_NUMBER, 1, "WDT"}, {TRA_NUMBER, 2, "TRA"}, {WDT_NUMBER, 0, "989"}, {0, 0, "000"},
    };
    // The option decides whether a special number is a word: WDT_NUMBER is "WDT" with option 1 but
    // plain "989" with 0. NO_NUMBER passes through cabrilloField as "-" and still returns as
    // NO_NUMBER.
    for (const auto& c : cases) {
        EXPECT_EQ(cabrilloNumberText(c.number, c.extraOption), c.text) << c.number;
        EXPECT_EQ(cabrilloNumberValue(cabrilloField(c.text), c.extraOption), c.number) << c.number;
    }
    EXPECT_EQ(cabrilloNumberValue("WDT", 0), CABRILLO_BAD_NUMBER);
    EXPECT_EQ(cabrilloNumberValue("12A", 0), CABRILLO_BAD_NUMBER);
    EXPECT_EQ(cabrilloNumberValue("99999", 0), CABRILLO_BAD_NUMBER);
    EXPECT_EQ(cabrilloNumberValue("0012", 0), 12);
}

TEST(CabrilloFields, SplitAtBlanksAndTabs) {
    // A run of blanks and tabs is one separator, the closing carriage return is dropped, and each
    // "-" stays a field of its own so that later positions do not shift.
    EXPECT_EQ(cabrilloSplitFields("QSO:  3500 CW\t1992-05-14 2005 OH2XX   599 -   -  OH8Q 599 003 K_LL\r"),
              (std::vector<std::string>{"QSO:", "3500", "CW", "1992-05-14", "2005", "OH2XX", "599", "-", "-",
                                        "OH8Q", "599", "003", "K_LL"}));
    EXPECT_TRUE(cabrilloSplitFields("  \r").empty());
}

}  // namespace
