// SPDX-License-Identifier: GPL-3.0-or-later
// Random bytes as DATABASE.OHC: decoding must never crash, and every entry it
// takes must be safe to sort, look up and write back as a line that reads
// back to the same entry.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "files/ohc_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static OhcState db;
    std::memset(&db, 0, sizeof db);
    OhcDecodeReport report;
    int n = decodeOhcText(data, size, db.ohcDatabase, 0, OHC_MAX_ENTRIES, report);
    if (n < 0 || n > OHC_MAX_ENTRIES || report.refused < 0 || report.dropped < 0) __builtin_trap();
    db.ohcCount = n;
    sortOhcEntries(db.ohcDatabase, n);
    for (int i = 0; i < n; ++i) {
        const OhcEntry& e = db.ohcDatabase[i];
        size_t length = strnlen(e.call, sizeof e.call);
        if (length == 0 || length > static_cast<size_t>(OHC_CALL_MAX)) __builtin_trap();
        if (e.number < 0 || e.number > OHC_NUMBER_MAX || e.weight < 1) __builtin_trap();
        if (i > 0 && compareOhcEntries(db.ohcDatabase[i - 1], e) > 0) __builtin_trap();
        char line[40];
        int written = formatOhcLine(e, line, sizeof line);
        if (written <= 0 || written > OHC_LINE_MAX) __builtin_trap();
        OhcEntry back[1];
        OhcDecodeReport again;
        if (decodeOhcText(reinterpret_cast<const uint8_t*>(line), static_cast<size_t>(written), back, 0, 1, again) != 1)
            __builtin_trap();
        if (std::strcmp(back[0].call, e.call) != 0 || back[0].number != e.number || back[0].weight != e.weight)
            __builtin_trap();
    }
    return 0;
}
