// SPDX-License-Identifier: GPL-3.0-or-later
// The dupe rule: when a contact repeats an earlier one of the same station.
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "rules/scoring.h"

namespace {
char upperAz(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool sameCall(const char* a, const char* b) {
    for (int k = 0; k < 11; ++k) {
        if (upperAz(a[k]) != upperAz(b[k])) return false;
        if (a[k] == 0) return true;
    }
    return true;
}

bool isRepeatContact(int earlier, int later) {
    const ContestRules& rules = currentRules();
    const QsoRecord& a = recordAt(earlier);
    const QsoRecord& b = recordAt(later);
    int pa = periodOfUnder(rules, a.time);
    int pb = periodOfUnder(rules, b.time);
    if (pa == pb) return a.band == b.band;
    if (rules.sameStationAtPeriodChange == 1) return false;
    // Only the very next contact, one period on (no wrap to period 0).
    return later == earlier + 1 && pb == pa + 1 && a.band == b.band;
}

bool currentIsDupe() {
    int n = contactCount();
    int edit = gLog.editIndex;
    if (edit < 0 || edit >= gLog.count) return false;
    const QsoRecord& current = recordAt(edit);
    for (int i = 0; i < n; ++i) {
        if (i == edit) continue;
        if (sameCall(recordAt(i).call, current.call) && isRepeatContact(i, edit)) return true;
    }
    return false;
}
