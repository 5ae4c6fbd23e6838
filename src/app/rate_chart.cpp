// SPDX-License-Identifier: GPL-3.0-or-later
// QSO-rate chart: contacts binned by time from the first contact, twenty
// bins over the contest's length, each drawn at its level in rows 1-7 of
// the rate box (row 1 = 3½ contacts a minute ... row 7 = ½).
#include "app/rate_chart.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

RateChart gRate;

namespace {
constexpr int COLOUR_RATE_TITLE = 35;
constexpr int COLOUR_RATE_CHART = 14;
constexpr int CHART_X = 59;
constexpr int DEFAULT_RATE_ROUNDING = 5;

int ceilDiv(int a, int b) { return (a + b - 1) / b; }
// ceil(level / 2) for negative levels too.
int halfUp(int level) { return level >= 0 ? (level + 1) / 2 : -((-level) / 2); }
}  // namespace

void resetRateChart() { std::memset(&gRate, 0, sizeof gRate); }

void computeRate() {
    const ContestRules& rules = currentRules();
    int length = rules.periodMinutes * rules.periodCount;
    if (length < 1) length = 1;  // damaged rules: no zero-width bins
    int rounding = gSettings.rateRounding;
    if (rounding < 1) rounding = DEFAULT_RATE_ROUNDING;  // a zero divisor from a damaged config
    int w = ceilDiv(length, RATE_BINS);
    w = ceilDiv(w, rounding) * rounding;
    gRate.binWidth = static_cast<int16_t>(w);
    int16_t bins[RATE_BINS] = {};
    int n = contactCount();
    if (n > 0) {
        uint16_t t0 = recordAt(0).time;
        for (int i = 0; i < n; ++i) {
            unsigned b = static_cast<uint16_t>(recordAt(i).time - t0) / static_cast<unsigned>(w);
            if (b >= RATE_BINS) break;
            ++bins[b];
        }
    }
    int used = ceilDiv(length, w);
    if (used > RATE_BINS) {
        errorBox("Internal error #007");
        return;
    }
    for (int i = 0; i < RATE_BINS; ++i) {
        gRate.bins[i] = bins[i];
        gRate.rate[i] = i < used ? static_cast<double>(bins[i]) / w : 0.0;
    }
}

int rateLevel(double rate) { return static_cast<int>(std::lround((rate - 1.0) * 4.0)); }

void drawRate() {
    char title[8];
    std::snprintf(title, sizeof title, "%-2d", gRate.binWidth);
    title[2] = 0;
    printPlainAt(71, 0, title, colour(COLOUR_RATE_TITLE));
    uint8_t chartAttr = colour(COLOUR_RATE_CHART);
    for (int row = 1; row <= 7; ++row)
        for (int i = 0; i < RATE_BINS; ++i) putCell(CHART_X + i, row, ' ', chartAttr);
    for (int i = 0; i < RATE_BINS; ++i) {
        double rate = gRate.rate[i];
        if (rate == 0.0) continue;
        int level = rateLevel(rate);
        if (level > 10) {
            putCell(CHART_X + i, 1, '^', chartAttr);
        } else if (level >= -3) {
            uint8_t ch = (level % 2 == 0) ? 0xC4 : '_';  // "─" at the row's value, "_" a quarter below
            putCell(CHART_X + i, 6 - halfUp(level), ch, chartAttr);
        }
    }
}
