// SPDX-License-Identifier: GPL-3.0-or-later
// Dupe, points, multiplier and score engine: the flags byte of every contact,
// the running tallies per band and per period, the multiplier list and the
// score. Two ways to the same rules: scoreQso for one contact at a time and
// recountLog for the whole log.
#pragma once
#include <cstdint>

#include "model/log_store.h"
#include "model/qso_record.h"

// Names of the flags bits as the engine knows them (same bits as qso_record.h).
inline constexpr uint8_t POINTS_MASK = FLAG_POINTS_MASK;  // 0x0F points 0..15
inline constexpr uint8_t FLAG_MULT = FLAG_NEW_MULT;       // 0x40 brought a new multiplier
inline constexpr uint8_t FLAG_LINKED = FLAG_RECOUNT_MARK; // 0x80 work bit of recountLog only

// scoreQso modes; any other value means SCORE_ADD.
enum ScoreMode { SCORE_ADD = 0, SCORE_REPLACE = 1, SCORE_REMOVE = 2 };

// Multiplier kinds (multiplierKind of the rules).
enum MultiplierKind {
    MULT_NONE = 0,
    MULT_DISTRICTS = 1,
    MULT_NUMBERS = 2,
    MULT_DISTRICTS_AND_99X = 3,
    MULT_DISTRICTS_AND_STATIONS = 4,
    MULT_GROUPS = 5,
};

// Tally columns, addressed by number.
enum TallyColumn { TALLY_QSOS = 0, TALLY_DUPES = 1, TALLY_MULTS = 2, TALLY_POINTS = 3 };

inline constexpr int BAND_TALLY_ROWS = 8;
inline constexpr int PERIOD_TALLY_BANDS = 2;  // slot 0 band1, slot 1 band2
inline constexpr int PERIOD_TALLY_PERIODS = 8;
// One entry per log slot at least, so that a real log never fills the list.
inline constexpr int MULTIPLIER_LIST_CAPACITY = LOG_CAPACITY_LIMIT + 16;

struct BandTally {
    int16_t band;  // 0 ends the rows
    int16_t qsos, dupes, mults, points;
};

struct TallyCounters {
    int16_t qsos, dupes, mults, points;
};

struct PeriodTally {
    TallyCounters slot[PERIOD_TALLY_BANDS][PERIOD_TALLY_PERIODS];  // [band slot][period]
};

struct ScoreTotals {
    int16_t qsos, dupes, mults, points;
    int32_t score;  // 32 bits: "QSOt * Kertoimet" easily passes 32767
};

struct MultiplierEntry {
    int16_t value;   // district 0..9, received number, -1 a station; unused for kind 5
    char group[6];   // received group (kind 5 only)
    uint8_t band;    // low byte of the contact's band
    int16_t qsoIndex;
};

struct MultiplierList {
    MultiplierEntry entries[MULTIPLIER_LIST_CAPACITY];
    int count;  // a full list refuses further entries
};

// A district-map label the scoring changed: drawn again (draw 1) when a
// contact no longer brings its multiplier, blanked (draw 0) when one does.
// index 0..9 a district, 10..19 the number 980 + index. The map draws them
// after the scoring call (showMapLabelChanges).
struct MapLabelChange {
    int16_t index, band, period, draw;
};
inline constexpr int MAP_LABEL_CHANGES_MAX = MULTIPLIER_LIST_CAPACITY;

struct ScoringState {
    BandTally bands[BAND_TALLY_ROWS];
    PeriodTally periods;
    ScoreTotals totals;
    MultiplierList multipliers;
    int16_t links[LOG_CAPACITY_LIMIT];  // same-call links, recountLog only
    char multiplierTextBuffer[16];
    char pointsTextBuffer[8];
    MapLabelChange labelChanges[MAP_LABEL_CHANGES_MAX];  // oldest first
    int labelChangeCount;  // further changes are dropped when it is full
};

extern ScoringState gScoring;

// Empties tallies, totals and the multiplier list (start of a run, tests).
void resetScoring();

// Incremental update of the contact at gLog.editIndex (snapshot
// gLog.editSnapshot). False when nothing was scored (no first band, no such
// contact).
bool scoreQso(int mode);
// recountLog's results.
enum RecountResult {
    RECOUNT_NOT_RUN = 0,    // the contest has no first band: nothing counted
    RECOUNT_NO_TALLY = 1,   // flags and multipliers set; a band outside the rules stopped the tallies
    RECOUNT_DONE = 2,
};
// Full recount of the whole log: flags, multipliers, tallies and score.
int recountLog();
// True when the contact at gLog.editIndex repeats another contact of the log.
bool currentIsDupe();
// Dupe rule for two contacts with equal calls, by log index (earlier, later).
bool isRepeatContact(int earlier, int later);
// Calls equal for dupes: the whole call, a-z compared without case.
bool sameCall(const char* a, const char* b);

// Call district of a contact, -1 when it has none.
int districtOf(const QsoRecord& qso);
// Call district of gUserInfo.ownCall, -1 when it has none.
int ownDistrict();
// The mark is '?', '-' or 'H'.
bool isNotCounted(const QsoRecord& qso);
// Not counted, or its received group or number is incomplete.
bool isUncertain(const QsoRecord& qso);
// ORs the contact's points into its (cleared) points bits.
void assignPoints(QsoRecord& qso);

// Whether the contact at index brings a new multiplier of kind; records it.
int checkMultiplier(int kind, int index);
// Deletes the list entries whose qsoIndex is index.
void removeMultipliersOf(int index);
// Empties the list and runs checkMultiplier over the whole log.
void rebuildMultipliers();
// Records a changed map label (see MapLabelChange).
void noteMapLabel(int index, int band, int period, int draw);

// Adds value to one column of the contact's band row and period tally.
void addToTally(const QsoRecord& qso, int column, int value);
// Sums the band rows into gScoring.totals and forms the score.
void computeScore();

// Multiplier and points columns of printed and exported lines; the text lives
// in a buffer of the engine that the next call overwrites.
const char* multiplierText(const QsoRecord& qso);
const char* pointsText(const QsoRecord& qso);
