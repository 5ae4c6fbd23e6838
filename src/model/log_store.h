// SPDX-License-Identifier: GPL-3.0-or-later
// The log: one array of contacts for the whole run, and the state that goes
// with the log (periods, own groups, modified flag, FastSave marks, mode).
#pragma once
#include <cstdint>
#include <vector>

#include "model/qso_record.h"

inline constexpr int LOG_CAPACITY_LIMIT = 1024;
inline constexpr int MIN_LOG_BYTES = 3700;
inline constexpr int MULTIPLIER_LIST_BYTES = 10240;
inline constexpr int DATABASE_BYTES = 13000;
inline constexpr int NORMAL_RESERVE_BYTES = 45184;
inline constexpr int VIEWS_DISABLED_RESERVE_BYTES = 16384;

enum EntryMode { ENTRY_IC = 0, ENTRY_AC = 1 };

struct QsoLog {
    std::vector<QsoRecord> records;  // capacity slots, allocated once
    int capacity;
    int count;
    int editIndex;
    QsoRecord editSnapshot;
    int currentPeriod;
    int16_t ownNumber;
    char ownGroups[8][6];
    bool logModified;
    uint8_t fastSaveMarks[LOG_CAPACITY_LIMIT];
    int entryMode;
    // The row the main loop keeps at the end for the next contact, while it is
    // untouched, is not a contact: whole-log operations leave it out.
    bool lastRowWaiting;
    // Alt-O or Alt-P set the waiting row's time: the clock no longer moves it.
    bool waitingRowClockStopped;
    // The band set up for the next contact (Alt-B on the waiting row, or the
    // radio's band while no new row was being entered); each waiting row the
    // main loop opens takes it, until a contact is entered. 0 when none.
    int16_t nextContactBand;
    // Contest date and mode kept with the log (the user-information form).
    int16_t contestDay, contestMonth, contestYear, contestMode;  // year - 1900; mode 0 CW, 1 SSB
};

extern QsoLog gLog;

// Clears the log state to the start of a run (tests); keeps no records.
void resetLog(int capacity = LOG_CAPACITY_LIMIT);

// Number of real contacts: count, less the untouched waiting row.
int contactCount();

// Start-up: sizes and allocates the log from the free memory, or prints the
// FATAL ERROR and ends the process with 17-20.
void allocateLog(bool viewsDisabled);
// The capacity that allocateLog would give for freeBytes (-1 = unlimited), or
// the negative FATAL ERROR number (-17 .. -20) when start-up must end.
int capacityForMemory(long long freeBytes, bool viewsDisabled);

QsoRecord& recordAt(int index);
// The log holds at most capacity - 1 records.
bool logIsFull();
// Moves records index..count-1 up one slot and counts one more; the caller
// then fills the slot with initNewRecord. Does nothing when no slot is free.
void insertRecordAt(int index);
void removeRecordAt(int index);
// Copies one field of source (a record of the log) down into at most n
// following records; returns how many of the n were not done. Only rstSent,
// numberSent, groupSent, rstRcvd, mark and band can be copied.
int copyFieldDown(const QsoRecord& source, int fieldId, int n);

// A group is complete when none of its first groupLength characters is a
// space, '?', '*', '.', '-' or '_'.
bool isGroupComplete(const char* group);

void clearFastSaveMarks();
// Today's date (log clock) as the contest date of a new or recovered log.
void setContestDateToday();
// The contest year kept with the log (year - 1900) as the forms and the
// status line show it (two digits), and a two-digit year back: 00-79 are
// 2000-2079, 80-99 the years 1980-1999.
int shownContestYear(int contestYear);
int contestYearFromTwoDigits(int twoDigits);
