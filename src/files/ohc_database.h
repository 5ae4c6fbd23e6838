// SPDX-License-Identifier: GPL-3.0-or-later
// The OHC database: for every call heard in earlier contests, the
// municipality numbers it sent and how many log entries confirmed each. Kept
// in memory while the database is in use, stored in two text files of the
// working directory:
//
//   DATABASE.OHC  one entry a line, "%-10s %-3.3d %d\n": the call left-aligned
//                 in 10 columns, the number with at least three digits, the
//                 weight; read back with "%10s %3d %d".
//   DATABASE.UPD  the log names already merged, one a line, in merge order.
//
// Entries are kept sorted by compareOhcEntries except during an update.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/log_store.h"

inline constexpr const char* OHC_FILE_NAME = "DATABASE.OHC";
inline constexpr const char* OHC_UPDATE_FILE_NAME = "DATABASE.UPD";

// One entry: 14 bytes in the 13000-byte block of the DOS program
// (call char[11], number i16, weight u8), so at most 928 of them.
inline constexpr int OHC_ENTRY_BYTES = 14;
inline constexpr int OHC_MAX_ENTRIES = DATABASE_BYTES / OHC_ENTRY_BYTES;
inline constexpr int OHC_CALL_MAX = 10;
inline constexpr int OHC_LINE_MAX = 30;     // longer lines of DATABASE.OHC are refused
inline constexpr int OHC_NUMBER_MAX = 999;  // numbers are 0..999; 0 = none known
inline constexpr int OHC_WEIGHT_MAX = 255;

struct OhcEntry {
    char call[OHC_CALL_MAX + 1];  // NUL-terminated
    int16_t number;               // 0 = none known
    uint8_t weight;               // 1..255, stays at 255
};

struct OhcState {
    OhcEntry ohcDatabase[OHC_MAX_ENTRIES];
    int ohcCount;   // entries in use; 0 while the database is not loaded
    bool loaded;    // in use: loadOhcDatabase(1) ran, (0) not since
    // DATABASE.OHC held more than memory took, or could not be read: writing
    // the entries back would lose the rest, so updates are refused.
    bool fileIncomplete;
};

extern OhcState gOhc;

// Empty, not loaded (tests and the start of a run).
void resetOhcDatabase();

// Order of the entries: the calls with the first strlen(defaultPrefix)
// characters skipped, compared with ASCII letters folded; equal calls by
// weight, highest first. Negative, 0 or positive like strcmp.
int compareOhcEntries(const OhcEntry& a, const OhcEntry& b);
// The call comparison alone (prefix skipped, case folded): 0 = same call.
int compareOhcCalls(const char* a, const char* b);
// Same characters but for ASCII case, nothing skipped.
bool sameOhcCall(const char* a, const char* b);
void sortOhcEntries(OhcEntry* entries, int count);
void sortOhcDatabase();  // gOhc's entries

// What decodeOhcText met besides the entries it took.
struct OhcDecodeReport {
    int refused;   // lines refused by the checks (too long, bad number, long call)
    int dropped;   // good lines that found no room
};
// Parses DATABASE.OHC text into out[count..capacity-1]; returns the new count.
// Blank lines and lines that do not give three values are skipped, as are
// lines longer than 30 characters, numbers outside 0..999 and calls longer
// than 10; weights are held to 1..255. Never reads past size.
int decodeOhcText(const uint8_t* data, size_t size, OhcEntry* out, int count, int capacity,
                  OhcDecodeReport& report);
// One line of DATABASE.OHC for an entry (with its "\n"), at most 31 bytes.
int formatOhcLine(const OhcEntry& entry, char* out, size_t outSize);

// Appends the entries of DATABASE.OHC to db and sorts them; reports damaged
// lines, and marks db incomplete when not all of the file could be taken.
// Nothing happens when the file does not exist.
void readOhcFile(OhcState& db);
// enabled 0 empties the database; otherwise appends the entries of
// DATABASE.OHC (a missing file leaves the database as it was) and sorts.
void loadOhcDatabase(int enabled);
// Writes every entry to DATABASE.OHC (atomically: a failed write leaves the
// old file whole). False, after an error box, when it could not be written.
bool writeOhcDatabase();
bool writeOhcFile(const OhcState& db);  // the same for any database

// Merges the log in memory into the database, recording its name in
// DATABASE.UPD, and writes DATABASE.OHC. saveLog's automatic update.
void updateOhcFromLog();
// The database menu's destruction: after two confirmations deletes
// DATABASE.UPD and DATABASE.OHC; the entries in memory stay in use.
void destroyOhcDatabase();

// The best-confirmed number the database holds for a call (the entry
// editor's hook), or -1 when it holds none.
int ohcRememberedNumber(const char* call);

