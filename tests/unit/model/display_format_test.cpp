// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "model/contest_rules.h"
#include "model/display_format.h"
#include "model/log_store.h"
#include "model/settings.h"

namespace {
// Checks the fixed-width column texts, which depend on the selected contest, the settings and the
// log's mode. The fixture resets all three, then copies contest 2 into row 0 and selects it, so a
// test can change rules() freely and the next format call uses the change. The next test starts
// again from a fresh table.
class DisplayFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRules();
        resetSettings();
        resetLog(100);
        gRules.rows[0] = gRules.rows[2];
        gRules.selectedContest = 0;
    }
    ContestRules& rules() { return gRules.rows[0]; }
};

struct NumberCase {
    int numberType, extraOption, leadingZeros, number;
    const char* expected;
};

TEST_F(DisplayFormatTest, NumberColumn) {
    // Type 1 fills three columns from the right and cuts 12345 to 123. Type 2 shows the number mod
    // 100 and a blank, so 105 gives 05. With type 0, 989 reads WDT under extraOption 1 but stays
    // digits under 0.
    const NumberCase cases[] = {
        {1, 0, 1, -1, "   "},  {1, 0, 1, 7, "007"},   {1, 0, 0, 7, "  7"},   {1, 0, 0, 123, "123"},
        {2, 0, 1, 5, "05 "},   {2, 0, 0, 5, " 5 "},   {2, 0, 1, 105, "05 "}, {0, 1, 0, 989, "WDT"},
        {0, 2, 0, 988, "TRA"}, {0, 0, 0, 989, "989"}, {1, 0, 0, 12345, "123"},
    };
    for (const NumberCase& c : cases) {
        rules().numberType = static_cast<int16_t>(c.numberType);
        rules().extraOption = static_cast<int16_t>(c.extraOption);
        gSettings.leadingZeros = static_cast<int16_t>(c.leadingZeros);
        EXPECT_EQ(std::string(formatNumber(c.number)), c.expected) << c.number << " type " << c.numberType;
    }
}

TEST_F(DisplayFormatTest, ReportColumnCwAndSsb) {
    gLog.contestMode = 0;
    EXPECT_EQ(std::string(formatRst(599)), "599");
    EXPECT_EQ(std::string(formatRst(0)), "   ");
    EXPECT_EQ(std::string(formatRst(59)), "59 ");
    gLog.contestMode = 1;
    // In this mode the third digit is dropped, so 599 and 59 look the same.
    EXPECT_EQ(std::string(formatRst(599)), "59 ");
    EXPECT_EQ(std::string(formatRst(59)), "59 ");
}

TEST_F(DisplayFormatTest, IndicatorDupeWinsOverMultiplier) {
    QsoRecord r{};
    EXPECT_EQ(std::string(formatIndicator(r)), " ");
    r.flags = FLAG_NEW_MULT;
    EXPECT_EQ(std::string(formatIndicator(r)), "*");
    r.flags = FLAG_NEW_MULT | FLAG_DUPE;
    EXPECT_EQ(std::string(formatIndicator(r)), "D");
}

TEST_F(DisplayFormatTest, EightResultsStayValidTogether) {
    const char* results[FORMAT_BUFFERS];
    // All the pointers are taken before the first is read; with one shared buffer they would all
    // show the last number.
    for (int i = 0; i < FORMAT_BUFFERS; ++i) results[i] = formatNumber(100 + i);
    for (int i = 0; i < FORMAT_BUFFERS; ++i) EXPECT_EQ(std::string(results[i]), std::to_string(100 + i));
}
}  // namespace
