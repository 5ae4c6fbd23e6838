// SPDX-License-Identifier: GPL-3.0-or-later
// Full recount: flags, dupes, points and multipliers of every contact from
// the log alone, then the tallies and the score; app/ shows them.
//
// Same-call chains: each counted contact links forward to the next contact of
// the same call, which links back to it. Chains are found with a hash of the
// calls (one pass instead of comparing every pair), giving the same links.
#include <cstring>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "platform/cp437.h"
#include "rules/scoring.h"
#include "ui/dialogs.h"

namespace {
constexpr int HASH_SLOTS = 2048;  // power of two, twice the log capacity

struct ChainWork {
    int16_t slotContact[HASH_SLOTS];  // last contact seen with the slot's call; -1 empty
    uint32_t slotHash[HASH_SLOTS];
    int16_t nextSame[LOG_CAPACITY_LIMIT];  // next contact of the same call, -1 none
    int16_t period[LOG_CAPACITY_LIMIT];
};
ChainWork work;

char upperAz(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

uint32_t callHash(const char* call) {
    uint32_t h = 2166136261u;
    for (int k = 0; k < 11 && call[k]; ++k) h = (h ^ static_cast<uint8_t>(upperAz(call[k]))) * 16777619u;
    return h;
}

// nextSame[i] for every contact: scanning backwards, the slot of a call holds
// the nearest later contact with that call.
void findNextSameCall(int n) {
    std::memset(work.slotContact, 0xff, sizeof work.slotContact);
    for (int i = n - 1; i >= 0; --i) {
        const char* call = recordAt(i).call;
        uint32_t h = callHash(call);
        uint32_t slot = h & (HASH_SLOTS - 1);
        while (work.slotContact[slot] >= 0 &&
               !(work.slotHash[slot] == h && sameCall(recordAt(work.slotContact[slot]).call, call)))
            slot = (slot + 1) & (HASH_SLOTS - 1);
        work.nextSame[i] = work.slotContact[slot];
        work.slotContact[slot] = static_cast<int16_t>(i);
        work.slotHash[slot] = h;
    }
}

// The dupe rule of isRepeatContact on the periods worked out once.
bool repeats(int a, int b, const ContestRules& rules) {
    int pa = work.period[a], pb = work.period[b];
    if (recordAt(a).band != recordAt(b).band) return false;
    if (pa == pb) return true;
    if (rules.sameStationAtPeriodChange == 1) return false;
    return b == a + 1 && pb == pa + 1;
}

void buildChainsAndMarkDupes(int n, const ContestRules& rules) {
    int16_t* link = gScoring.links;
    std::memset(link, 0, sizeof gScoring.links);
    for (int i = 0; i < n; ++i) {
        QsoRecord& r = recordAt(i);
        r.flags = isNotCounted(r) ? 0 : FLAG_COUNTED;
        work.period[i] = static_cast<int16_t>(periodOfUnder(rules, r.time));
    }
    findNextSameCall(n);
    for (int i = 0; i < n; ++i) {
        int j = work.nextSame[i];
        if (!(recordAt(i).flags & FLAG_COUNTED) || j < 0) continue;
        recordAt(i).flags |= FLAG_LINKED;
        recordAt(j).flags |= FLAG_LINKED;
        link[i] = static_cast<int16_t>(j);
        link[j] = static_cast<int16_t>(i);
    }
    for (int i = 0; i < n; ++i) {
        QsoRecord& r = recordAt(i);
        if (!(r.flags & FLAG_LINKED)) continue;
        for (int f = i; link[f] > f;) {
            f = link[f];
            if (repeats(i, f, rules)) recordAt(f).flags |= FLAG_DUPE;
        }
        r.flags &= static_cast<uint8_t>(~FLAG_LINKED);
    }
}

// Band row of a band among the rows before the first zero row; -1 none.
int recountBandRow(int band) {
    for (int r = 0; r < BAND_TALLY_ROWS && gScoring.bands[r].band != 0; ++r)
        if (gScoring.bands[r].band == band) return r;
    return -1;
}

void addRecounted(TallyCounters& p, BandTally& b, const QsoRecord& q) {
    if (q.flags & FLAG_DUPE) {
        ++b.dupes;
        ++p.dupes;
    } else if (q.flags & FLAG_COUNTED) {
        ++b.qsos;
        ++p.qsos;
        b.points = static_cast<int16_t>(b.points + (q.flags & POINTS_MASK));
        p.points = static_cast<int16_t>(p.points + (q.flags & POINTS_MASK));
    }
    if (q.flags & FLAG_MULT) {
        ++b.mults;
        ++p.mults;
    }
}

// Tallies from the flags; false when a contact's band is not of the contest.
bool tallyLog(int n, const ContestRules& rules) {
    std::memset(gScoring.bands, 0, sizeof gScoring.bands);
    std::memset(&gScoring.periods, 0, sizeof gScoring.periods);
    std::memset(&gScoring.totals, 0, sizeof gScoring.totals);
    gScoring.bands[0].band = rules.band1;
    gScoring.bands[1].band = rules.band2;
    gScoring.bands[2].band = 0;
    TallyCounters unused{};
    for (int i = 0; i < n; ++i) {
        const QsoRecord& q = recordAt(i);
        int row = recountBandRow(q.band);
        if (row < 0) {
            errorBox("%s", "Yhteenvetoa ei voi tehdä; bandia ei säännöissä!"_cp);
            return false;
        }
        int p = work.period[i];
        TallyCounters& part = (row < PERIOD_TALLY_BANDS && p < PERIOD_TALLY_PERIODS) ? gScoring.periods.slot[row][p] : unused;
        addRecounted(part, gScoring.bands[row], q);
    }
    return true;
}
}  // namespace

int recountLog() {
    const ContestRules& rules = currentRules();
    gScoring.multipliers.count = 0;
    if (rules.band1 == 0) return RECOUNT_NOT_RUN;
    int n = contactCount();
    if (n > LOG_CAPACITY_LIMIT) n = LOG_CAPACITY_LIMIT;
    buildChainsAndMarkDupes(n, rules);
    for (int i = 0; i < n; ++i) assignPoints(recordAt(i));
    rebuildMultipliers();
    if (!tallyLog(n, rules)) return RECOUNT_NO_TALLY;
    computeScore();
    return RECOUNT_DONE;
}
