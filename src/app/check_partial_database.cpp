// SPDX-License-Identifier: GPL-3.0-or-later
// Check Partial's search of the OHC database in memory.
#include <cstdio>
#include <cstring>

#include "app/check_partial.h"
#include "files/ohc_database.h"
#include "model/contest_rules.h"
#include "model/display_format.h"

// The zero-filled buffer supplies the terminator, because at most OHC_CALL_MAX bytes are copied
// into an array one byte longer. The tail stays blank unless the contest's numberType is 0.
void formatOhcCell(char* out, const char* call, int number) {
    char callText[OHC_CALL_MAX + 1] = {};
    std::memcpy(callText, call, strnlen(call, OHC_CALL_MAX));
    const char* tail = currentRules().numberType == 0 ? formatNumber(number) : "";
    std::snprintf(out, CHECK_PARTIAL_TEXT + 1, "%-10s %-3.3s", callText, tail);
}

// Duplicates are recognised only against the preceding entry, so entries of one call must be
// neighbours. The skip comes before matching: when a call's first entry fails the criteria, its
// later ones are not tried.
void ohcPartialMatches(const CheckPartialCriteria& criteria, CheckPartialList& list) {
    for (int i = 0; i < gOhc.ohcCount; ++i) {
        const OhcEntry& e = gOhc.ohcDatabase[i];
        // Only the first, best-confirmed entry of each call.
        if (i > 0 && sameOhcCall(e.call, gOhc.ohcDatabase[i - 1].call)) continue;
        // The zeroed record has an empty received group, so a typed group rejects every database
        // entry.
        QsoRecord record;
        std::memset(&record, 0, sizeof record);
        std::memcpy(record.call, e.call, strnlen(e.call, OHC_CALL_MAX));
        record.numberRcvd = e.number;
        if (!matchesCriteria(criteria, record)) continue;
        char text[CHECK_PARTIAL_TEXT + 1];
        formatOhcCell(text, e.call, e.number);
        // A full list ends the search.
        if (!appendCheckPartialEntry(list, text, CHECK_TAG_DATABASE)) return;
    }
}
