// SPDX-License-Identifier: GPL-3.0-or-later
// Formatters for the number, report and indicator columns. Results live in a
// ring of buffers so that one row can combine several of them.
#include "model/display_format.h"

#include <cstdio>
#include <cstring>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"

namespace {
char gBuffers[FORMAT_BUFFERS][8];
int gNextBuffer = 0;

// The next buffer of the ring, filled from text cut or padded to 3 characters.
const char* threeCharacters(const char* text) {
    char* out = gBuffers[gNextBuffer];
    gNextBuffer = (gNextBuffer + 1) % FORMAT_BUFFERS;
    // A value too wide for the column (only from a damaged file) is cut
    // rather than pushing the rest of the row out of place.
    std::snprintf(out, 8, "%-3.3s", text);
    return out;
}

bool contestHasWdtTra() {
    int extra = currentRules().extraOption;
    return extra == 1 || extra == 2;
}
}  // namespace

const char* formatNumber(int number) {
    char text[16];
    if (number == NO_NUMBER) return threeCharacters("   ");
    if (contestHasWdtTra() && number == WDT_NUMBER) return threeCharacters("WDT");
    if (contestHasWdtTra() && number == TRA_NUMBER) return threeCharacters("TRA");
    bool zeros = gSettings.leadingZeros != 0;
    if (currentRules().numberType == 2)
        std::snprintf(text, sizeof text, zeros ? "%02d " : "%2d ", number % 100);
    else
        std::snprintf(text, sizeof text, zeros ? "%03d" : "%3d", number);
    return threeCharacters(text);
}

const char* formatRst(int report) {
    char text[16];
    if (report == 0) return threeCharacters("   ");
    std::snprintf(text, sizeof text, "%-3d", report);
    if (gLog.contestMode == 1) text[2] = ' ';  // SSB: two-digit reports
    return threeCharacters(text);
}

const char* formatIndicator(const QsoRecord& record) {
    if (record.flags & FLAG_DUPE) return "D";
    if (record.flags & FLAG_NEW_MULT) return "*";
    return " ";
}
