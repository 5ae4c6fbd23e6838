// SPDX-License-Identifier: GPL-3.0-or-later
// Check Call: the first earlier contact with exactly this call in each period
// and band, one line per period and band in the side window (inside columns
// 1-52, rows 1-8, absolute), so the operator sees where the station may
// still be worked.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/check_partial.h"
#include "app/summary_window.h"
#include "model/contest_rules.h"
#include "model/display_format.h"
#include "model/log_store.h"
#include "ui/screen.h"

namespace {
constexpr int COLOUR_CHECK_CALL = 11;
constexpr int INSIDE_LEFT = DISTRICT_MAP_X + 1;
constexpr int INSIDE_RIGHT = DISTRICT_MAP_X + 52;
constexpr int BAND_COLUMN = DISTRICT_MAP_X + 7;

// Slot of a contact by its period and band; -1 when it has none (periods
// past the fourth with two bands, past the eighth with one).
int slotOf(const ContestRules& rules, int period, int band) {
    if (rules.band2 == 0) return period < CHECK_CALL_SLOTS ? period : -1;
    if (period >= CHECK_CALL_SLOTS / 2) return -1;
    return 2 * period + (band == rules.band1 ? 0 : 1);
}

// Text written inside the window only: a band or time out of the usual
// width (damaged files) never spills into the boxes beside it.
void writeInside(int x, int y, const char* text, uint8_t attr) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && x <= INSIDE_RIGHT; ++p)
        putCell(x++, y, *p, attr);
}

void showBandLine(int row, int band, const char* slot, uint8_t attr) {
    char label[16];
    int width = std::snprintf(label, sizeof label, "%dm: ", band);
    writeInside(BAND_COLUMN, DISTRICT_MAP_Y + row, label, attr);
    writeInside(BAND_COLUMN + width, DISTRICT_MAP_Y + row, slot, attr);
}
}  // namespace

bool collectCheckCall(const QsoRecord& record, int lastIndex, CheckCallSlots& slots) {
    std::memset(&slots, 0, sizeof slots);
    const ContestRules& rules = currentRules();
    if (record.call[0] == 0 || rules.band1 == 0) return false;
    int last = std::min(lastIndex, gLog.count - 1);
    for (int i = 0; i <= last; ++i) {
        const QsoRecord& q = gLog.records[static_cast<size_t>(i)];
        if (std::strncmp(q.call, record.call, sizeof q.call) != 0) continue;
        int slot = slotOf(rules, periodOfUnder(rules, q.time), q.band);
        if (slot < 0 || slots.text[slot][0] != 0) continue;
        std::snprintf(slots.text[slot], sizeof slots.text[slot], "%02d%02d %-10.10s %s %-5.5s  %s %-5.5s", q.time / 60,
                      q.time % 60, q.call, formatNumber(q.numberSent), q.groupSent, formatNumber(q.numberRcvd),
                      q.groupRcvd);
    }
    return true;
}

void checkCall(QsoRecord& record, int lastIndex) {
    CheckCallSlots slots;
    if (!collectCheckCall(record, lastIndex, slots)) return;
    setSideWindowMode(SIDE_WINDOW_CHECK_CALL);
    const ContestRules& rules = currentRules();
    uint8_t attr = colour(COLOUR_CHECK_CALL);
    bool twoBands = rules.band2 != 0;
    int periods = std::min<int>(rules.periodCount, twoBands ? CHECK_CALL_SLOTS / 2 : CHECK_CALL_SLOTS);
    for (int p = 0; p < periods; ++p) {
        int firstRow = twoBands ? 1 + 2 * p : 1 + p;
        if (rules.periodCount > 1) {
            char label[16];
            std::snprintf(label, sizeof label, "jaks%d/", p + 1);
            writeInside(INSIDE_LEFT, DISTRICT_MAP_Y + firstRow, label, attr);
            if (twoBands) writeInside(INSIDE_LEFT, DISTRICT_MAP_Y + firstRow + 1, label, attr);
        }
        if (!twoBands) {
            showBandLine(firstRow, rules.band1, slots.text[p], attr);
            continue;
        }
        // The second period of a two-period contest lists the second band
        // first, as the summary box does.
        bool secondBandFirst = rules.periodCount == 2 && p == 1;
        int upper = secondBandFirst ? 1 : 0;
        showBandLine(firstRow, upper ? rules.band2 : rules.band1, slots.text[2 * p + upper], attr);
        showBandLine(firstRow + 1, upper ? rules.band1 : rules.band2, slots.text[2 * p + 1 - upper], attr);
    }
}
