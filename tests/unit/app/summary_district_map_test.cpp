// SPDX-License-Identifier: GPL-3.0-or-later
// The district map, checked cell by cell in video memory.
#include <vector>

#include "rules/scoring_test_support.h"

namespace {
// What the inside of the map (columns 1-52, rows 1-8) should hold: texts in
// colour 3 on the cleared area (character 0 on colour 1 as background).
struct MapPicture {
    uint8_t ch[9][53] = {};
    bool written[9][53] = {};
    void put(int x, int y, const char* text) {
        for (; *text; ++text, ++x) {
            ch[y][x] = static_cast<uint8_t>(*text);
            written[y][x] = true;
        }
    }
    void labels(int row, int own, int count = 10, int first = 0) {
        char text[8];
        for (int i = 0; i < count; ++i) {
            if (i == own) continue;
            std::snprintf(text, sizeof text, first ? "99%d " : "OH%d ", i);
            put(13 + 4 * i, row, text);
        }
    }
};

void expectMap(const MapPicture& p) {
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 52; ++x) {
            const VideoCell& cell = gVideo.cells[y][x];
            ASSERT_EQ(cell.ch, p.ch[y][x]) << "column " << x << " row " << y;
            ASSERT_EQ(cell.attr, p.written[y][x] ? colour(3) : backColour(1)) << "column " << x << " row " << y;
        }
}

using DistrictMap = ScoringFixture;

TEST_F(DistrictMap, ViitostenSyysotteluShowsFourBlocksWithoutTheOwnDistrict) {
    select(VIITOSTEN);  // own call OH2XYZ: district 2 is no multiplier
    MapPicture expected;
    const char* blocks[4][2] = {{"jaks1/", "80m:"}, {"jaks1/", "40m:"}, {"jaks2/", "40m:"}, {"jaks2/", "80m:"}};
    for (int b = 0; b < 4; ++b) {
        int row = 1 + 2 * b;
        expected.put(2, row, blocks[b][0]);
        expected.put(8, row, blocks[b][1]);
        expected.labels(row, 2);
    }
    expectMap(expected);

    // A multiplier blanks its label; taking the contact out draws it again.
    const ContestRules& r = rules();
    add({"OH3AA", timeInPeriod(r, 0, 1), 80});
    add({"OH0ZZ", timeInPeriod(r, 1, 1), 40});
    MapPicture worked = expected;
    worked.put(13 + 4 * 3, 1, "    ");
    worked.put(13, 5, "    ");
    expectMap(worked);
    recountAndShow();
    expectMap(worked);
    remove(0);
    MapPicture back = expected;
    back.put(13, 5, "    ");
    expectMap(back);
}

TEST_F(DistrictMap, ContestWithoutDistrictMultipliersShowsTheNotice) {
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 52; ++x) gVideo.cells[y][x] = VideoCell{'x', 0x07};
    select(KUSORALLI);
    EXPECT_EQ(screenText(10, 4, 33), "< KILPAILUSSA EI PIIRIKERTOIMIA >");
    EXPECT_EQ(gVideo.cells[4][10].attr, colour(3));
    EXPECT_EQ(gVideo.cells[4][9].ch, 'x');  // nothing else is touched
    EXPECT_EQ(gVideo.cells[1][13].ch, 'x');
}

TEST_F(DistrictMap, NumberLabelsOfDistrictsAnd99x) {
    gRules.rows[VEKKARON].multiplierKind = MULT_DISTRICTS_AND_99X;  // two bands, no periods
    select(VEKKARON);
    MapPicture expected;
    expected.put(8, 1, "80m:");
    expected.labels(1, -1);
    expected.labels(2, -1, 10, 1);
    expected.put(8, 3, "40m:");
    expected.labels(3, -1);
    expected.labels(4, -1, 10, 1);
    expectMap(expected);
    add({"OH3AA", timeInPeriod(rules(), 1, 1), 40, ' ', 995});
    expected.put(13 + 4 * 5, 4, "    ");
    expectMap(expected);
}

TEST_F(DistrictMap, OnePeriodMapHasNoPeriodLabels) {
    select(KUUTOSTEN);  // kind 4, one band, multipliers per period, two periods
    MapPicture expected;
    expected.put(2, 1, "jaks1/");
    expected.put(8, 1, "80m:");
    expected.labels(1, 2);
    expected.put(2, 5, "jaks2/");
    expected.put(8, 5, "80m:");
    expected.labels(5, 2);
    expectMap(expected);
    add({"OH6AB", timeInPeriod(rules(), 0, 1), 80, ' ', 12});  // a station: no label changes
    expectMap(expected);
}

TEST_F(DistrictMap, NothingIsDrawnWhileTheSideWindowShowsSomethingElse) {
    gSideWindow.mode = SIDE_WINDOW_CHECK_PARTIAL;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 54; ++x) gVideo.cells[y][x] = VideoCell{'c', 0x07};
    select(VIITOSTEN);
    add({"OH3AA", timeInPeriod(rules(), 0, 1), 80});
    remove(0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 54; ++x) ASSERT_EQ(gVideo.cells[y][x].ch, 'c') << x << "," << y;
    // The multipliers are still worked out.
    add({"OH3AA", timeInPeriod(rules(), 0, 1), 80});
    EXPECT_TRUE(isMult(0));
}

TEST_F(DistrictMap, ABandOutsideTheRulesLeavesTheMapAlone) {
    select(VIITOSTEN);
    MapPicture expected;
    const char* blocks[4][2] = {{"jaks1/", "80m:"}, {"jaks1/", "40m:"}, {"jaks2/", "40m:"}, {"jaks2/", "80m:"}};
    for (int b = 0; b < 4; ++b) {
        expected.put(2, 1 + 2 * b, blocks[b][0]);
        expected.put(8, 1 + 2 * b, blocks[b][1]);
        expected.labels(1 + 2 * b, 2);
    }
    add({"OH3AA", timeInPeriod(rules(), 0, 1), 20});
    expectMap(expected);
}

TEST_F(DistrictMap, PeriodsBeyondTheSecondHaveNoRows) {
    gRules.rows[VEKKARON].periodCount = 4;
    gRules.rows[VEKKARON].multPerPeriod = 1;
    gRules.rows[VEKKARON].band2 = 0;
    select(VEKKARON);
    add({"OH3AA", timeInPeriod(rules(), 2, 1), 80});
    EXPECT_TRUE(isMult(0));
    for (int y = 9; y < SCREEN_ROWS; ++y)
        for (int x = 0; x < 53; ++x) ASSERT_EQ(gVideo.cells[y][x].ch, ' ') << x << "," << y;
}
// Two bands over two periods with 990-999: each block has two rows and the
// eight rows of the window are full.
TEST_F(DistrictMap, DistrictsAnd99xOverTwoBandsAndTwoPeriodsFillAllRows) {
    gRules.rows[VIITOSTEN].multiplierKind = MULT_DISTRICTS_AND_99X;
    select(VIITOSTEN);
    MapPicture expected;
    const char* blocks[4][2] = {{"jaks1/", "80m:"}, {"jaks1/", "40m:"}, {"jaks2/", "40m:"}, {"jaks2/", "80m:"}};
    for (int b = 0; b < 4; ++b) {
        int row = 1 + 2 * b;
        expected.put(2, row, blocks[b][0]);
        expected.put(8, row, blocks[b][1]);
        expected.labels(row, 2);
        expected.labels(row + 1, -1, 10, 1);
    }
    expectMap(expected);
    const ContestRules& r = rules();
    add({"OH3AA", timeInPeriod(r, 1, 1), 80, ' ', 999});  // 999 in the 80 m block of period 2
    add({"OH3AB", timeInPeriod(r, 0, 1), 40, ' ', 990});  // 990 in the 40 m block of period 1
    add({"OH7AC", timeInPeriod(r, 1, 2), 40, ' ', 123});  // OH7 in the 40 m block of period 2
    expected.put(13 + 4 * 9, 8, "    ");
    expected.put(13, 4, "    ");
    expected.put(13 + 4 * 7, 5, "    ");
    expectMap(expected);
}
}  // namespace
