// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up sizing of the log from the free memory. The multiplier list and
// the database buffer are taken first, then a reserve stays free for windows
// and views; what is left is the log, 37 bytes a record, at most 1024.
#include <cstdlib>
#include <new>

#include "model/log_store.h"
#include "platform/console.h"
#include "platform/memory.h"

int capacityForMemory(long long freeBytes, bool viewsDisabled) {
    if (freeBytes < 0) return LOG_CAPACITY_LIMIT;
    if (freeBytes < MULTIPLIER_LIST_BYTES) return -18;
    freeBytes -= MULTIPLIER_LIST_BYTES;
    if (freeBytes < DATABASE_BYTES) return -17;
    freeBytes -= DATABASE_BYTES;
    long long logBytes = freeBytes - (viewsDisabled ? VIEWS_DISABLED_RESERVE_BYTES : NORMAL_RESERVE_BYTES);
    if (logBytes < MIN_LOG_BYTES) return -20;
    long long capacity = logBytes / QSO_RECORD_SIZE;
    return capacity > LOG_CAPACITY_LIMIT ? LOG_CAPACITY_LIMIT : static_cast<int>(capacity);
}

void allocateLog(bool viewsDisabled) {
    int capacity = capacityForMemory(freeMemoryBytes(), viewsDisabled);
    if (capacity < 0) {
        consolePrintf("\aFATAL ERROR %03d: Not enough memory! ***\n", -capacity);
        std::exit(-capacity);
    }
    try {
        resetLog(capacity);
    } catch (const std::bad_alloc&) {
        consolePrint("\aFATAL ERROR 019: Error allocating memory! ***\n");
        std::exit(19);
    }
}
