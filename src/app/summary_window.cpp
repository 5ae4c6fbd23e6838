// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of the summary box: counts per band and period, the totals and
// the score. The box's frame and row labels belong to the screen frame; the
// count rows start at column x + 8 of the box origin (x, y).
#include "app/summary_window.h"

#include <cstdio>

#include "model/contest_rules.h"
#include "rules/scoring.h"
#include "ui/screen.h"

SideWindowState gSideWindow = {SIDE_WINDOW_DISTRICT_MAP};

namespace {
constexpr int COLOUR_SUMMARY_FIGURES = 21;
constexpr int COLOUR_SUMMARY_TOTALS = 23;
constexpr int SCORE_CELLS = 9;  // columns 70-78, up to the frame

void showCounts(int row, int qsos, int dupes, int mults) {
    char text[32];
    std::snprintf(text, sizeof text, "%4d %4d %4d", qsos, dupes, mults);
    printPlainAt(SUMMARY_BOX_X + 8, SUMMARY_BOX_Y + row, text, colour(COLOUR_SUMMARY_FIGURES));
}

void showPeriod(int row, int slot, int period) {
    const TallyCounters& c = gScoring.periods.slot[slot][period];
    showCounts(row, c.qsos, c.dupes, c.mults);
}
}  // namespace

void showSummaryNumbers() {
    const ContestRules& rules = currentRules();
    if (rules.band1 == 0) return;
    bool twoBands = rules.band2 != 0;
    if (rules.periodCount >= 3) {
        for (int p = 0; p < rules.periodCount && p < 4; ++p) showPeriod(3 + p, 0, p);
    } else {
        showPeriod(3, 0, 0);
        if (twoBands) showPeriod(4, 1, 0);
        if (rules.periodCount == 2) {
            if (twoBands) showPeriod(5, 1, 1);
            showPeriod(6, 0, 1);
        }
    }
    const ScoreTotals& t = gScoring.totals;
    showCounts(7, t.qsos, t.dupes, t.mults);
    char text[32];
    std::snprintf(text, sizeof text, "%-7d", static_cast<int>(t.score));
    text[SCORE_CELLS] = 0;
    printPlainAt(SUMMARY_BOX_X + 14, SUMMARY_BOX_Y + 9, text, colour(COLOUR_SUMMARY_TOTALS));
}
