// SPDX-License-Identifier: GPL-3.0-or-later
// The multiplier list: which contact first brought each district, number,
// station or group (per band and per period when the rules say so).
#include <cstring>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "rules/scoring.h"

namespace {
// What found looks for. keyMatches reads only the field that belongs to kind, so callers leave the
// unused pointers null.
struct Key {
    int kind;  // which of the matches below
    int16_t value;
    const char* call;   // station key
    const char* group;  // group key
};

enum KeyKind { KEY_VALUE, KEY_STATION, KEY_GROUP };

// The contact an entry names, or nullptr when the index is out of the array
// (indices are renumbered only by the next recount).
const QsoRecord* entryContact(const MultiplierEntry& e) {
    if (e.qsoIndex < 0 || e.qsoIndex >= gLog.capacity) return nullptr;
    return &recordAt(e.qsoIndex);
}

bool keyMatches(const MultiplierEntry& e, const Key& key) {
    switch (key.kind) {
        case KEY_VALUE: return e.value == key.value;
        case KEY_STATION: {
            // Station entries carry the value -1; district entries, 0 to 9, can share the list and
            // are passed over here.
            if (e.value != -1) return false;
            const QsoRecord* c = entryContact(e);
            return c && std::strncmp(c->call, key.call, sizeof c->call) == 0;
        }
        default: return std::strncmp(e.group, key.group, sizeof e.group) == 0;
    }
}

// True when the list already has this key within the scope of the rules: an entry must match the
// key, then the band if multipliers count per band, then the period if they count per period.
bool found(const Key& key, const QsoRecord& q, const ContestRules& rules) {
    int period = periodOfUnder(rules, q.time);
    uint8_t band = static_cast<uint8_t>(q.band);
    const MultiplierList& list = gScoring.multipliers;
    for (int i = 0; i < list.count; ++i) {
        const MultiplierEntry& e = list.entries[i];
        if (!keyMatches(e, key)) continue;
        if (rules.multPerBand == 1 && e.band != band) continue;
        if (rules.multPerPeriod == 1) {
            // An entry stores no period, so it is worked out from the time of the contact it
            // names; an entry without a contact cannot match.
            const QsoRecord* c = entryContact(e);
            if (!c || periodOfUnder(rules, c->time) != period) continue;
        }
        return true;
    }
    return false;
}

// Appends an entry; a full list refuses it (the contact brings no multiplier).
bool append(int16_t value, const char* group, const QsoRecord& q, int index) {
    MultiplierList& list = gScoring.multipliers;
    if (list.count >= MULTIPLIER_LIST_CAPACITY) return false;
    MultiplierEntry& e = list.entries[list.count++];
    e.value = value;
    std::memset(e.group, 0, sizeof e.group);
    // At most five characters are copied over the zeroed field; a null group leaves it all zero.
    for (int k = 0; group && k < 5 && group[k]; ++k) e.group[k] = group[k];
    e.band = static_cast<uint8_t>(q.band);
    e.qsoIndex = static_cast<int16_t>(index);
    return true;
}

// Returns 1 when the contact brings a new district, else 0. The label is noted only after append
// took the entry, so a refused one leaves no label change.
int checkDistrict(const QsoRecord& q, int index, const ContestRules& rules) {
    int d = districtOf(q);
    if (d == -1) return 0;
    if (found(Key{KEY_VALUE, static_cast<int16_t>(d), nullptr, nullptr}, q, rules)) return 0;
    if (rules.ownDistrictCounts == 0 && d == ownDistrict()) return 0;
    if (!append(static_cast<int16_t>(d), nullptr, q, index)) return 0;
    noteMapLabel(d, q.band, periodOfUnder(rules, q.time), 0);
    return 1;
}
}  // namespace

// Returns 1 when the contact brought a new multiplier and it went into the list, else 0. The first
// contact passed in with a key owns it, so a rebuild must call this in log order.
int checkMultiplier(int kind, int index) {
    const ContestRules& rules = currentRules();
    const QsoRecord& q = recordAt(index);
    // Even when uncertain contacts do count, a number multiplier must still lie in 1 to 999.
    if (rules.uncertainCountsAsMult == 0) {
        if (isUncertain(q)) return 0;
    } else if (kind == MULT_NUMBERS && (q.numberRcvd < 1 || q.numberRcvd > 999)) {
        return 0;
    }
    switch (kind) {
        case MULT_NUMBERS: {
            Key key{KEY_VALUE, q.numberRcvd, nullptr, nullptr};
            if (found(key, q, rules)) return 0;
            return append(q.numberRcvd, nullptr, q, index) ? 1 : 0;
        }
        case MULT_DISTRICTS_AND_99X:
            // Numbers from 990 up are multipliers themselves; they cannot clash with the district
            // values 0 to 9 in the same list.
            if (q.numberRcvd >= 990) {
                Key key{KEY_VALUE, q.numberRcvd, nullptr, nullptr};
                if (found(key, q, rules)) return 0;
                if (!append(q.numberRcvd, nullptr, q, index)) return 0;
                // 990 gives label 10 and 999 gives 19, following on from the district labels 0 to
                // 9.
                if (q.numberRcvd <= 999) noteMapLabel(q.numberRcvd - 980, q.band, periodOfUnder(rules, q.time), 0);
                return 1;
            }
            return checkDistrict(q, index, rules);
        case MULT_DISTRICTS_AND_STATIONS:
            // In the special district the station's call is the multiplier; contacts elsewhere are
            // checked by district.
            if (districtOf(q) == rules.specialDistrict) {
                Key key{KEY_STATION, -1, q.call, nullptr};
                if (found(key, q, rules)) return 0;
                return append(-1, nullptr, q, index) ? 1 : 0;
            }
            return checkDistrict(q, index, rules);
        case MULT_GROUPS: {
            Key key{KEY_GROUP, 0, nullptr, q.groupRcvd};
            if (found(key, q, rules)) return 0;
            return append(0, q.groupRcvd, q, index) ? 1 : 0;
        }
        case MULT_DISTRICTS: return checkDistrict(q, index, rules);
        default: return 0;
    }
}

// Closes the gaps in place and keeps the order; the contact indices in the remaining entries are
// not renumbered.
void removeMultipliersOf(int index) {
    MultiplierList& list = gScoring.multipliers;
    int kept = 0;
    for (int i = 0; i < list.count; ++i)
        if (list.entries[i].qsoIndex != index) list.entries[kept++] = list.entries[i];
    list.count = kept;
}

void noteMapLabel(int index, int band, int period, int draw) {
    if (gScoring.labelChangeCount >= MAP_LABEL_CHANGES_MAX) return;
    gScoring.labelChanges[gScoring.labelChangeCount++] = MapLabelChange{
        static_cast<int16_t>(index), static_cast<int16_t>(band), static_cast<int16_t>(period), static_cast<int16_t>(draw)};
}

// Goes through the contacts in log order, so the earliest one with a key gets the multiplier.
// FLAG_MULT is only set here, not cleared: recountLog resets the flags beforehand.
void rebuildMultipliers() {
    gScoring.multipliers.count = 0;
    int kind = currentRules().multiplierKind;
    if (kind == MULT_NONE) return;
    int n = contactCount();
    for (int i = 0; i < n; ++i) checkMultiplier(kind, i);
    const MultiplierList& list = gScoring.multipliers;
    for (int i = 0; i < list.count; ++i) {
        int q = list.entries[i].qsoIndex;
        if (q >= 0 && q < gLog.count) recordAt(q).flags |= FLAG_MULT;
    }
}
