// SPDX-License-Identifier: GPL-3.0-or-later
// The QSO-rate chart in the rate box (frame at column 56, row 0): twenty bins
// across the contest's length, drawn as levels of half a contact a minute.
#pragma once
#include <cstdint>

inline constexpr int RATE_BINS = 20;

struct RateChart {
    int16_t binWidth;         // minutes per bin, shown in the title
    double rate[RATE_BINS];   // contacts per minute
    int16_t bins[RATE_BINS];  // contacts per bin of the last computation
};

extern RateChart gRate;

void resetRateChart();
// Bins the contacts of the log by time from the first contact.
void computeRate();
// Bin width into the title and the chart into rows 1-7.
void drawRate();
// Chart level of a rate: (rate - 1) x 4, rounded half away from zero.
int rateLevel(double rate);
