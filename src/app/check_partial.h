// SPDX-License-Identifier: GPL-3.0-or-later
// Check Partial, Check Call and the side window they share with the district
// map (frame at column 0, row 0; inside columns 1-52, rows 1-8, absolute).
//
// Check Partial lists the stations whose call contains the typed fragment
// (and whose number and group match when those are typed); Check Call lists
// the first contact with exactly this call in each period and band.
#pragma once
#include <cstdint>

#include "model/qso_record.h"

inline constexpr int CHECK_PARTIAL_MAX_ENTRIES = 48;  // collected from log and database
inline constexpr int CHECK_PARTIAL_SHOWN = 24;        // three columns of eight
inline constexpr int CHECK_PARTIAL_TEXT = 14;         // "%-10s %-3.3s"
inline constexpr int CHECK_CALL_SLOTS = 8;
inline constexpr int CHECK_CALL_SLOT_TEXT = 40;

// Tags of the entries: the colour slot an entry is written in. Untagged
// entries (the contacts that would make the new one a dupe) use the listing's
// own colour 7.
inline constexpr uint8_t CHECK_TAG_NONE = 0;
inline constexpr uint8_t CHECK_TAG_OTHER = 8;     // log contact in another period or band
inline constexpr uint8_t CHECK_TAG_DATABASE = 9;  // station of the OHC database

struct CheckPartialCriteria {
    char call[11];   // fragment; empty = no call criterion
    int number;      // 0 = no number criterion
    char group[6];   // fragment; empty = no group criterion
};

struct CheckPartialEntry {
    char text[CHECK_PARTIAL_TEXT + 1];
    uint8_t tag;
};

struct CheckPartialList {
    CheckPartialEntry entries[CHECK_PARTIAL_MAX_ENTRIES];
    int count;
};

// The criteria taken from the record being entered: the call without the
// default prefix when it starts with it, the received number (-1 read as 0),
// the received group without its trailing spaces.
CheckPartialCriteria checkPartialCriteria(const QsoRecord& record);
bool criteriaEmpty(const CheckPartialCriteria& criteria);
// True when every criterion that is present holds for the record.
bool matchesCriteria(const CheckPartialCriteria& criteria, const QsoRecord& record);
// "%-10s %-3.3s" of a call and the tail the contest shows (municipality
// number, or the two-digit message), into text[CHECK_PARTIAL_TEXT + 1].
void formatCheckPartialText(char* text, const char* call, int numberRcvd, const char* groupRcvd);
// Adds an entry unless the list is full; false when it was full.
bool appendCheckPartialEntry(CheckPartialList& list, const char* text, uint8_t tag);

// Steps of Check Partial, exposed for tests and the benchmark: the log's
// matches from lastIndex down to record 0, then ordering and merging of
// neighbours with the same call (and of database stations the list already
// holds under another prefix: OG1AB of the database after OH1AB of the log).
void collectLogMatches(const CheckPartialCriteria& criteria, const QsoRecord& record, int lastIndex,
                       CheckPartialList& list);
void sortAndMergeEntries(CheckPartialList& list);
// Writes the first 24 entries into the side window in colour 7 (the tagged
// ones in their tag's colour).
void showCheckPartialEntries(const CheckPartialList& list);

// The OHC database's part of Check Partial: appends the first
// (best-confirmed) entry of every call that matches, tagged
// CHECK_TAG_DATABASE, while room is left.
void ohcPartialMatches(const CheckPartialCriteria& criteria, CheckPartialList& list);
// The search Check Partial runs: ohcPartialMatches; tests put their own in,
// or null to leave the database out.
using CheckPartialDatabaseSearch = void (*)(const CheckPartialCriteria& criteria, CheckPartialList& list);
extern CheckPartialDatabaseSearch gCheckPartialDatabaseSearch;
// "%-10s %-3.3s" of a call and, in a contest with municipality numbers, the
// number's display; out holds CHECK_PARTIAL_TEXT + 1 bytes.
void formatOhcCell(char* out, const char* call, int number);

// F8, Alt-F8 and Auto Check Partial (automatic): lastIndex is editIndex - 1.
void checkPartial(QsoRecord& record, int lastIndex, bool automatic);

// Check Call's slots for the record: slot p is period p with one band; with
// two bands slot 2p is period p on band1 and 2p + 1 on the other band.
struct CheckCallSlots {
    char text[CHECK_CALL_SLOTS][CHECK_CALL_SLOT_TEXT + 1];
};
// Fills the slots from records 0..lastIndex; false when there is nothing to
// check (empty call, a contest without bands).
bool collectCheckCall(const QsoRecord& record, int lastIndex, CheckCallSlots& slots);
// F9 and leaving the call field: lastIndex is editIndex - 1.
void checkCall(QsoRecord& record, int lastIndex);

// 0 district map, 1 Check Partial, 2 Check Call: "Internal error #010" for
// any other mode. Redraws the frame and title (clearing the inside), the Auto
// Check Partial note in mode 1, the map in mode 0.
void setSideWindowMode(int mode);
