// SPDX-License-Identifier: GPL-3.0-or-later
// A new contact's defaults: the time, the prefix, the reports, the number
// and group that the selected contest sends, and the band; and the checked
// ways of adding one to the log.
#include "app/new_record.h"

#include <cstring>

#include "model/contest_rules.h"
#include "model/log_clock.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "ui/dialogs.h"

namespace {
// Clears all six bytes before copying at most five characters, so the group stays NUL-terminated
// and nothing of a longer old value remains.
void setGroup(char (&to)[6], const char* from) {
    std::memset(to, 0, sizeof to);
    for (int i = 0; i < 5 && from[i]; ++i) to[i] = from[i];
}

// The own group of a period; the table has eight entries whatever a damaged
// rule says.
const char* ownGroup(int period) {
    if (period < 0 || period > 7) period = 0;
    return gLog.ownGroups[period];
}

int16_t rstDefault() { return defaultReport(gLog.contestMode); }
}  // namespace

int16_t defaultReport(int contestMode) { return contestMode == 1 ? 59 : 599; }

// Fills slot index from the contest rules, the clock and the preceding record. gLog.count is left
// alone, so the caller must make the slot part of the log. An index outside 0..capacity-1 changes
// nothing.
void initNewRecord(int index) {
    if (index < 0 || index >= gLog.capacity) return;
    const ContestRules& rules = currentRules();
    const bool hasNumber = (rules.messageContent & 1) != 0;
    const bool hasGroup = (rules.messageContent & 2) != 0;

    LogTime now;
    getTime(now);
    const int clock = now.hours * 60 + now.minutes;
    // The period is shared state in gLog; the ENTRY_AC branch below sets it again from the copied
    // time.
    if (rules.groupType == 1) gLog.currentPeriod = periodOf(clock);

    QsoRecord r;
    std::memset(&r, 0, sizeof r);
    for (int i = 0; i < 10 && gSettings.defaultPrefix[i]; ++i) r.call[i] = gSettings.defaultPrefix[i];
    r.rstSent = rstDefault();
    r.rstRcvd = rstDefault();
    r.numberRcvd = NO_NUMBER;
    r.numberSent = NO_NUMBER;

    // The first record has no predecessor, so its number, group and band come from the settings
    // and rules alone.
    if (index == 0) {
        r.time = static_cast<uint16_t>(clock);
        if (hasNumber) {
            if (rules.numberType == 0 || rules.numberType == 2) r.numberSent = gLog.ownNumber;
            else if (rules.numberType == 1) r.numberSent = 1;
        }
        if (hasGroup) setGroup(r.groupSent, ownGroup(rules.groupType == 1 ? gLog.currentPeriod : 0));
        r.band = rules.band1 != 0 ? rules.band1 : 20;
    } else {
        const QsoRecord& p = gLog.records[index - 1];
        if (gLog.entryMode == ENTRY_AC) {
            r.time = p.time;
            // The period must follow the copied time, not the clock, or the own group chosen below
            // would belong to another period.
            gLog.currentPeriod = periodOf(p.time);
        } else {
            r.time = static_cast<uint16_t>(clock);
        }
        if (hasGroup) {
            if (rules.groupType == 1) {
                setGroup(r.groupSent, ownGroup(gLog.currentPeriod));
            } else if (rules.groupType == 2) {
                setGroup(r.groupSent, ownGroup(0));
            } else if (rules.groupType == 0) {
                // Send the group last received: the latest complete one, else
                // the operator's first own group.
                const char* group = gLog.records[0].groupSent;
                // Searches backwards and stops at the first complete group; if there is none, the
                // group sent in record 0 stands.
                for (int j = index - 1; j >= 0; --j) {
                    if (isGroupComplete(gLog.records[j].groupRcvd)) {
                        group = gLog.records[j].groupRcvd;
                        break;
                    }
                }
                setGroup(r.groupSent, group);
            }
        }
        // openWaitingRow in the main loop may replace this band afterwards with
        // gLog.nextContactBand.
        r.band = p.band;
        if (hasNumber) {
            switch (rules.numberType) {
                case 0: r.numberSent = gLog.ownNumber; break;
                case 1: r.numberSent = static_cast<int16_t>(p.numberSent + 1); break;
                // Two-digit numbers wrap: after 98 comes 99, after 99 comes 0.
                case 2: r.numberSent = static_cast<int16_t>(p.numberSent + 1 > 99 ? 0 : p.numberSent + 1); break;
                default: errorBox("Internal error #006"); break;  // numberSent stays "none"
            }
        }
    }
    r.mark = ' ';
    r.flags = 0;
    gLog.records[index] = r;
    gLog.fastSaveMarks[index] = 0;
}

bool appendNewRecord() {
    if (logIsFull()) {
        errorBox("%s", "Muistia ei ole enää jäljellä!"_cp);
        return false;
    }
    ++gLog.count;
    initNewRecord(gLog.count - 1);
    // Tests for equality, so it warns only when the count lands on that value: with a capacity of
    // 1000, at 950 but not at 951.
    if (gLog.count == gLog.capacity - 50) errorBox("%s", "Varoitus: Muistiä jäljellä enää 50 QSOon!"_cp);
    return true;
}

bool insertNewRecordAt(int index) {
    if (logIsFull()) {
        errorBox("%s", "Muistia ei ole enää jäljellä!"_cp);
        return false;
    }
    // The slot must be opened first, because initNewRecord overwrites whatever record stands at
    // index.
    insertRecordAt(index);
    initNewRecord(index);
    if (gLog.count == gLog.capacity - 50) errorBox("%s", "Varoitus: Muistiä jäljellä enää 50 QSOon!"_cp);
    return true;
}
