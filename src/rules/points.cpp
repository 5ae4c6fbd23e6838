// SPDX-License-Identifier: GPL-3.0-or-later
// Marks, exchange completeness and the points of one contact.
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "rules/scoring.h"

// A recount gives contacts with these marks no FLAG_COUNTED, and assignPoints gives them no
// points.
bool isNotCounted(const QsoRecord& qso) { return qso.mark == '?' || qso.mark == '-' || qso.mark == 'H'; }

bool isUncertain(const QsoRecord& qso) {
    const ContestRules& rules = currentRules();
    if (isNotCounted(qso)) return true;
    // The 2 bit of messageContent asks for a complete group, the 1 bit for a number from 1 to 999;
    // with both set, either one failing makes the contact uncertain.
    if ((rules.messageContent & 2) && !isGroupComplete(qso.groupRcvd)) return true;
    if ((rules.messageContent & 1) && (qso.numberRcvd < 1 || qso.numberRcvd > 999)) return true;
    return false;
}

namespace {
// Points that a mark forces (also on a dupe); -1 when the mark forces none.
int forcedPoints(char mark) {
    if (mark >= '0' && mark <= '9') return mark - '0';
    if (mark == 'A' || mark == 'a') return 10;
    if (mark == 'B' || mark == 'b') return 15;
    return -1;
}

bool endsPortable(const char* call) {
    int n = 0;
    while (n < 10 && call[n]) ++n;
    // Testing n >= 2 first keeps the index n - 2 from going below zero. "ABC/P" has n = 5, with
    // '/' at 3 and 'P' at 4.
    return n >= 2 && call[n - 2] == '/' && (call[n - 1] == 'M' || call[n - 1] == 'P');
}

bool groupIsBlank(const char* group) {
    for (int k = 0; k < 5 && group[k]; ++k)
        if (group[k] != ' ') return false;
    return true;
}

int pointsByRules(const QsoRecord& qso, const ContestRules& rules) {
    switch (rules.extraOption) {
        case 1:  // "WDT/TRA muu"
            if (qso.numberRcvd == TRA_NUMBER) return 5;
            if (qso.numberRcvd == WDT_NUMBER) return 10;
            return rules.normalPoints;
        case 3:  // "Kuntakilpailu": mobile and portable stations give more
            return endsPortable(qso.call) ? 3 : 2;
        case 5:  // "WPA-kisa"
            return groupIsBlank(qso.groupRcvd) ? rules.normalPoints : 10;
        default:
            // A specialDistrict of 0 turns this rule off, so district 0 gets no special points.
            if (rules.specialDistrict != 0 && districtOf(qso) == rules.specialDistrict) return rules.specialPoints;
            return rules.normalPoints;
    }
}
}  // namespace

// Points are OR-ed into flags, so the points bits must be clear and FLAG_DUPE settled before the
// call; recountLog does both first. A mark of 'B' gives 15 without a look at the rules.
void assignPoints(QsoRecord& qso) {
    int points = forcedPoints(qso.mark);
    if (points < 0) {
        if ((qso.flags & FLAG_DUPE) || isNotCounted(qso)) return;
        points = pointsByRules(qso, currentRules());
    }
    qso.flags = static_cast<uint8_t>(qso.flags | (points & POINTS_MASK));
}
