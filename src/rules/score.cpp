// SPDX-License-Identifier: GPL-3.0-or-later
// Tallies, the score and the incremental update of one contact.
#include <cstdint>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "rules/scoring.h"

namespace {
// The four fields come in one by one because BandTally and TallyCounters are different types with
// the same counters. The returned reference lets the caller update the chosen field in place; a
// column other than the first three means points.
int16_t& counter(int16_t& qsos, int16_t& dupes, int16_t& mults, int16_t& points, int column) {
    switch (column) {
        case TALLY_QSOS: return qsos;
        case TALLY_DUPES: return dupes;
        case TALLY_MULTS: return mults;
        default: return points;
    }
}

// Band row of a band among the first eight rows; -1 when the contest has no
// such band (a zero row is no band).
int bandRowOf(int band) {
    // Unused rows hold band 0, so without this test a contact on band 0 would match the first of
    // them.
    if (band == 0) return -1;
    for (int r = 0; r < BAND_TALLY_ROWS; ++r)
        if (gScoring.bands[r].band == band) return r;
    return -1;
}

// The map label that a multiplier of S took away: a district, or 990-999
// under kind 3; -1 for stations, numbers and groups.
int labelOfMultiplier(const QsoRecord& s, const ContestRules& rules) {
    switch (rules.multiplierKind) {
        case MULT_DISTRICTS: return districtOf(s);
        case MULT_DISTRICTS_AND_99X:
            // Maps 990 to label 10 and 999 to label 19, after the district labels 0 to 9.
            if (s.numberRcvd >= 990) return s.numberRcvd <= 999 ? s.numberRcvd - 980 : -1;
            return districtOf(s);
        case MULT_DISTRICTS_AND_STATIONS: {
            int d = districtOf(s);
            return d == rules.specialDistrict ? -1 : d;
        }
        default: return -1;
    }
}

// Takes the share of the snapshot (its own flags) out of the tallies.
void removeShare(const QsoRecord& s, int index, const ContestRules& rules) {
    // A dupe carries FLAG_COUNTED as well, yet addShare tallied it only as a dupe, so the dupe bit
    // has to be tested first.
    if (s.flags & FLAG_DUPE) addToTally(s, TALLY_DUPES, -1);
    else if (s.flags & FLAG_COUNTED) addToTally(s, TALLY_QSOS, -1);
    addToTally(s, TALLY_POINTS, -(s.flags & POINTS_MASK));
    if (s.flags & FLAG_MULT) {
        // Entries are found by log index. On a replace they must be gone before addShare calls
        // checkMultiplier for the same contact.
        removeMultipliersOf(index);
        addToTally(s, TALLY_MULTS, -1);
        int label = labelOfMultiplier(s, rules);
        if (label >= 0) noteMapLabel(label, s.band, periodOfUnder(rules, s.time), 1);
    }
}

void addShare(int index, const ContestRules& rules) {
    QsoRecord& c = recordAt(index);
    bool counted = !isNotCounted(c);
    // Plain assignment also clears the old points, which assignPoints relies on because it ORs:
    // old 1 and new 2 would otherwise give 3.
    c.flags = counted ? FLAG_COUNTED : 0;
    if (counted) {
        bool dupe = false;
        for (int i = 0; i < index; ++i) {
            // sameCall goes first because isRepeatContact expects equal calls. Only contacts
            // before index are compared, and their flags stay as they are.
            if (sameCall(recordAt(i).call, c.call) && isRepeatContact(i, index)) {
                dupe = true;
                break;
            }
        }
        if (dupe) {
            c.flags |= FLAG_DUPE;
            addToTally(c, TALLY_DUPES, 1);
        } else {
            addToTally(c, TALLY_QSOS, 1);
        }
    }
    assignPoints(c);
    addToTally(c, TALLY_POINTS, c.flags & POINTS_MASK);
    // checkMultiplier records the multiplier while answering, so it is called just once per
    // scoring.
    if (rules.multiplierKind != MULT_NONE && checkMultiplier(rules.multiplierKind, index) == 1) {
        c.flags |= FLAG_MULT;
        addToTally(c, TALLY_MULTS, 1);
    }
}
}  // namespace

// Row and period come from the record's own band and time, so a share must be taken out with the
// values it was added with. A band without a row changes nothing.
void addToTally(const QsoRecord& qso, int column, int value) {
    int row = bandRowOf(qso.band);
    if (row < 0) return;
    BandTally& b = gScoring.bands[row];
    int16_t& total = counter(b.qsos, b.dupes, b.mults, b.points, column);
    total = static_cast<int16_t>(total + value);
    int period = periodOf(qso.time);
    // Band rows 2 to 7 and times outside the eight periods count in the band total only.
    if (row >= PERIOD_TALLY_BANDS || period < 0 || period >= PERIOD_TALLY_PERIODS) return;
    TallyCounters& p = gScoring.periods.slot[row][period];
    int16_t& part = counter(p.qsos, p.dupes, p.mults, p.points, column);
    part = static_cast<int16_t>(part + value);
}

void computeScore() {
    const ContestRules& rules = currentRules();
    ScoreTotals& t = gScoring.totals;
    int qsos = 0, dupes = 0, mults = 0, points = 0;
    for (int r = 0; r < BAND_TALLY_ROWS && gScoring.bands[r].band != 0; ++r) {
        qsos += gScoring.bands[r].qsos;
        dupes += gScoring.bands[r].dupes;
        mults += gScoring.bands[r].mults;
        points += gScoring.bands[r].points;
    }
    t.qsos = static_cast<int16_t>(qsos);
    t.dupes = static_cast<int16_t>(dupes);
    t.mults = static_cast<int16_t>(mults);
    t.points = static_cast<int16_t>(points);
    // Wide arithmetic: a product score passes 16 bits in an ordinary contest.
    int64_t perMult = rules.pointsPerMult;
    // With perMult 1, 30 multipliers and 2000 points the product is 60000, while the sum form
    // gives 2030.
    int64_t score = (rules.multiplierKind != MULT_NONE && rules.scoreFormula == 1)
                        ? perMult * mults * points
                        : perMult * mults + points;
    // Clamping keeps an oversized score at the 32-bit limit instead of letting the cast wrap it.
    if (score > INT32_MAX) score = INT32_MAX;
    if (score < INT32_MIN) score = INT32_MIN;
    t.score = static_cast<int32_t>(score);
}

// A replace takes out the snapshot's share, then scores the record now in the log; a remove stops
// after the first half. The index must still lie inside the log, even for a remove.
bool scoreQso(int mode) {
    const ContestRules& rules = currentRules();
    if (rules.band1 == 0) return false;
    int index = gLog.editIndex;
    if (index < 0 || index >= gLog.count) return false;
    if (mode == SCORE_REPLACE || mode == SCORE_REMOVE) {
        // The snapshot still has the flags, band and time the tallies were built from, whereas the
        // log record may already be edited.
        removeShare(gLog.editSnapshot, index, rules);
        computeScore();
        if (mode == SCORE_REMOVE) return true;
    }
    addShare(index, rules);
    computeScore();
    return true;
}
