// SPDX-License-Identifier: GPL-3.0-or-later
// The district map in the side window: labels OH0-OH9 (and 990-999) of the
// multipliers still missing, one block per band and period. Map origin
// (x0, y0) is the side window's frame corner; inside is 52 x 8.
#include <cstdio>

#include "app/rate_chart.h"
#include "app/summary_window.h"
#include "model/contest_rules.h"
#include "platform/cp437.h"
#include "rules/scoring.h"
#include "ui/screen.h"

namespace {
constexpr int COLOUR_MAP = 3;
constexpr int COLOUR_MAP_BACKGROUND = 1;
// The window holds two periods of each band; later periods have no rows.
constexpr int MAP_PERIODS = 2;

bool isDistrictKind(int kind) {
    return kind == MULT_DISTRICTS || kind == MULT_DISTRICTS_AND_99X || kind == MULT_DISTRICTS_AND_STATIONS;
}

// Screen row of the block of band in period (the first label row).
int blockRow(const ContestRules& rules, int band, int period) {
    int row = DISTRICT_MAP_Y + 4 * period + 1;
    bool laterPeriodOfTwoBands = period > 0 && rules.band2 != 0;
    if (band == rules.band1 && laterPeriodOfTwoBands) row += 2;
    if (band != rules.band1 && !laterPeriodOfTwoBands) row += 2;
    return row;
}

void writeText(int x, int y, const char* text) { printPlainAt(x, y, text, colour(COLOUR_MAP)); }
}  // namespace

void markDistrictLabel(int index, int band, int period, int draw) {
    const ContestRules& rules = currentRules();
    if (!isDistrictKind(rules.multiplierKind) || index < 0 || index > 19) return;
    if (gSideWindow.mode != SIDE_WINDOW_DISTRICT_MAP) return;
    if (rules.multPerPeriod == 0) period = 0;
    if (period < 0 || period >= MAP_PERIODS) return;
    // A contact on a band outside the rules has no block on the map.
    if (band == 0 || (band != rules.band1 && band != rules.band2)) return;
    // "OH3 " for districts 0-9, "993 " for 10-19; blanks to clear.
    char text[5] = "    ";
    if (draw) {
        text[0] = index < 10 ? 'O' : '9';
        text[1] = index < 10 ? 'H' : '9';
        text[2] = static_cast<char>('0' + index % 10);
    }
    int row = blockRow(rules, band, period) + (index >= 10 ? 1 : 0);
    writeText(DISTRICT_MAP_X + 13 + 4 * (index % 10), row, text);
}

namespace {
// The map's frame texts and every label drawn (or the notice of a contest
// without district multipliers), while the map is shown.
void drawDistrictMap() {
    const ContestRules& rules = currentRules();
    bool shown = gSideWindow.mode == SIDE_WINDOW_DISTRICT_MAP;
    if (!isDistrictKind(rules.multiplierKind)) {
        if (shown) writeText(DISTRICT_MAP_X + 10, DISTRICT_MAP_Y + 4, "< KILPAILUSSA EI PIIRIKERTOIMIA >");
        return;
    }
    int periods = rules.multPerPeriod == 1 ? rules.periodCount : 1;
    if (periods > MAP_PERIODS) periods = MAP_PERIODS;
    int bands[2] = {rules.band1, rules.band2};
    int bandCount = rules.band2 != 0 ? 2 : 1;
    int labels = rules.multiplierKind == MULT_DISTRICTS_AND_99X ? 20 : 10;
    int own = rules.ownDistrictCounts == 0 ? ownDistrict() : -1;
    if (shown) {
        char text[16];
        for (int p = 0; p < periods; ++p) {
            for (int b = 0; b < bandCount; ++b) {
                int row = blockRow(rules, bands[b], p);
                if (rules.multPerPeriod == 1) {
                    std::snprintf(text, sizeof text, "jaks%d/", p + 1);
                    writeText(DISTRICT_MAP_X + 2, row, text);
                }
                std::snprintf(text, sizeof text, "%dm:", bands[b]);
                writeText(DISTRICT_MAP_X + 8, row, text);
            }
        }
        for (int b = 0; b < bandCount; ++b)
            for (int p = 0; p < periods; ++p)
                for (int i = 0; i < labels; ++i)
                    if (!(own >= 0 && i == own)) markDistrictLabel(i, bands[b], p, 1);
    }
}
}  // namespace

void showMapLabelChanges() {
    for (int i = 0; i < gScoring.labelChangeCount; ++i) {
        const MapLabelChange& c = gScoring.labelChanges[i];
        markDistrictLabel(c.index, c.band, c.period, c.draw);
    }
    gScoring.labelChangeCount = 0;
}

void refreshDistrictMap() {
    gScoring.labelChangeCount = 0;  // the whole map covers older changes
    drawDistrictMap();
    rebuildMultipliers();
    showMapLabelChanges();
}

void scoreAndShow(int mode) {
    if (!scoreQso(mode)) return;
    showMapLabelChanges();
    showSummaryNumbers();
    if (mode == SCORE_REMOVE) return;
    computeRate();
    drawRate();
}

void recountAndShow() {
    if (isDistrictKind(currentRules().multiplierKind)) clearDistrictMapArea();
    int result = recountLog();
    if (result == RECOUNT_NOT_RUN) return;
    drawDistrictMap();
    showMapLabelChanges();
    if (result == RECOUNT_NO_TALLY) return;
    showSummaryNumbers();
    computeRate();
    drawRate();
}

void clearDistrictMapArea() {
    if (gSideWindow.mode != SIDE_WINDOW_DISTRICT_MAP) return;
    fillCells(DISTRICT_MAP_X + 1, DISTRICT_MAP_Y + 1, DISTRICT_MAP_X + 52, DISTRICT_MAP_Y + 8,
              backColour(COLOUR_MAP_BACKGROUND));
}
