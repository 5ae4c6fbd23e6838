// SPDX-License-Identifier: GPL-3.0-or-later
// The amateur allocations of the three ITU regions put together, so that a
// radio or a log from anywhere reads as the band it is on.
#include "model/amateur_bands.h"

namespace {
struct BandRange {
    uint64_t lowHz, highHz;  // both ends included
    int band;
};
const BandRange BAND_RANGES[] = {
    // low Hz     high Hz       band   allocations (Region 1 / 2 / 3)
    {1800000,    2000000,    160},  // 1.810-2.000 / 1.800-2.000 / 1.800-2.000
    {3500000,    4000000,    80},   // 3.500-3.800 / 3.500-4.000 / 3.500-3.900
    {7000000,    7300000,    40},   // 7.000-7.200 / 7.000-7.300 / 7.000-7.200
    {10100000,   10150000,   30},
    {14000000,   14350000,   20},
    {18068000,   18168000,   17},
    {21000000,   21450000,   15},
    {24890000,   24990000,   12},
    {28000000,   29700000,   10},
    {50000000,   54000000,   6},    // 50-52 / 50-54 / 50-54
    {144000000,  148000000,  2},    // 144-146 / 144-148 / 144-148
    {420000000,  450000000,  70},   // 430-440 / 420-450 / 430-440
    {1240000000, 1300000000, 23},
};
}  // namespace

int bandOfFrequency(uint64_t hz) {
    for (const BandRange& r : BAND_RANGES)
        if (hz >= r.lowHz && hz <= r.highHz) return r.band;
    return 0;
}
