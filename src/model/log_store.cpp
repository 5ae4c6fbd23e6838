// SPDX-License-Identifier: GPL-3.0-or-later
// The log store: the array of contacts and the operations that move records
// in it. Every operation that changes a record's content or position clears
// that record's FastSave mark, so the next FastSave writes it again.
#include "model/log_store.h"

#include <cstring>

#include "model/contest_rules.h"

QsoLog gLog;

void resetLog(int capacity) {
    if (capacity < 1) capacity = 1;
    if (capacity > LOG_CAPACITY_LIMIT) capacity = LOG_CAPACITY_LIMIT;
    QsoRecord empty;
    std::memset(&empty, 0, sizeof empty);
    gLog.records.assign(static_cast<size_t>(capacity), empty);
    gLog.capacity = capacity;
    gLog.count = 0;
    gLog.editIndex = 0;
    gLog.editSnapshot = empty;
    gLog.currentPeriod = 0;
    gLog.ownNumber = 0;
    std::memset(gLog.ownGroups, 0, sizeof gLog.ownGroups);
    gLog.logModified = false;
    clearFastSaveMarks();
    gLog.entryMode = ENTRY_IC;
    gLog.lastRowWaiting = false;
    gLog.waitingRowClockStopped = false;
    gLog.nextContactBand = 0;
    gLog.contestDay = 1;
    gLog.contestMonth = 1;
    gLog.contestYear = 80;
    gLog.contestMode = 0;
}

int contactCount() {
    int n = gLog.count - (gLog.lastRowWaiting ? 1 : 0);
    return n < 0 ? 0 : n;
}

QsoRecord& recordAt(int index) { return gLog.records[static_cast<size_t>(index)]; }

bool logIsFull() { return gLog.count >= gLog.capacity - 1; }

void insertRecordAt(int index) {
    // The array bound itself; the one-free-slot rule is the caller's check.
    if (gLog.count >= gLog.capacity || index < 0 || index > gLog.count) return;
    for (int j = gLog.count; j > index; --j) gLog.records[j] = gLog.records[j - 1];
    ++gLog.count;
    for (int j = index; j < gLog.count; ++j) gLog.fastSaveMarks[j] = 0;
    gLog.logModified = true;
}

void removeRecordAt(int index) {
    if (index < 0 || index >= gLog.count) return;
    for (int j = index; j + 1 < gLog.count; ++j) gLog.records[j] = gLog.records[j + 1];
    --gLog.count;
    // The slot that fell off the end changed too (it no longer holds a record).
    for (int j = index; j <= gLog.count && j < LOG_CAPACITY_LIMIT; ++j) gLog.fastSaveMarks[j] = 0;
    gLog.logModified = true;
}

namespace {
// Copies the one field; false for a field that cannot be copied down.
bool copyField(QsoRecord& to, const QsoRecord& from, int fieldId) {
    switch (fieldId) {
        case FIELD_RST_SENT: to.rstSent = from.rstSent; return true;
        case FIELD_NUMBER_SENT: to.numberSent = from.numberSent; return true;
        case FIELD_GROUP_SENT:
            std::memcpy(to.groupSent, from.groupSent, sizeof to.groupSent);
            to.groupSent[sizeof to.groupSent - 1] = 0;
            return true;
        case FIELD_RST_RCVD: to.rstRcvd = from.rstRcvd; return true;
        case FIELD_MARK: to.mark = from.mark; return true;
        case FIELD_BAND: to.band = from.band; return true;
        default: return false;
    }
}

int indexOfRecord(const QsoRecord& record) {
    if (gLog.records.empty()) return -1;
    const QsoRecord* first = gLog.records.data();
    if (&record >= first && &record < first + gLog.count) return static_cast<int>(&record - first);
    return -1;
}
}  // namespace

int copyFieldDown(const QsoRecord& source, int fieldId, int n) {
    int s = indexOfRecord(source);
    if (s < 0) return n;
    // Take the value first: the source stays the same while the copies are made.
    QsoRecord from = source;
    for (int j = s + 1; n > 0 && j < gLog.count; ++j, --n) {
        if (!copyField(gLog.records[j], from, fieldId)) return n;
        gLog.fastSaveMarks[j] = 0;
        gLog.logModified = true;
    }
    return n;
}

bool isGroupComplete(const char* group) {
    int length = currentRules().groupLength;
    if (length > 5) length = 5;
    for (int i = 0; i < length && group[i]; ++i) {
        switch (group[i]) {
            case ' ': case '?': case '*': case '.': case '-': case '_': return false;
            default: break;
        }
    }
    return true;
}

void clearFastSaveMarks() { std::memset(gLog.fastSaveMarks, 0, sizeof gLog.fastSaveMarks); }
