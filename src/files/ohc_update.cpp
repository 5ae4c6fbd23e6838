// SPDX-License-Identifier: GPL-3.0-or-later
// Changing the OHC database: merging logs into it (the log in memory, one at
// a time; app/database_menu.cpp picks the log files), recording their names in
// DATABASE.UPD, and deleting both files.
//
// An update is worked out on a copy of the database and takes effect only
// when DATABASE.OHC has been written, so a failed update changes nothing.
#include <cstring>
#include <string>
#include <vector>

#include "files/log_file.h"
#include "files/ohc_database.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "ui/dialogs.h"

namespace {

unsigned char foldAscii(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

bool sameTextFolded(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (foldAscii(static_cast<unsigned char>(a[i])) != foldAscii(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Portable calls ("/P") and mobile ones ("/M") never enter the database;
// nor do calls that a DATABASE.OHC line cannot hold (empty, or with a blank
// inside, which would split the line when it is read back).
bool callForDatabase(const char* call) {
    size_t n = strnlen(call, OHC_CALL_MAX + 1);
    if (n == 0) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(call[i]);
        if (c <= ' ') return false;
        if (c == '/' && i + 1 < n && (foldAscii(static_cast<unsigned char>(call[i + 1])) == 'P' ||
                                      foldAscii(static_cast<unsigned char>(call[i + 1])) == 'M'))
            return false;
    }
    return true;
}

void raiseWeight(OhcEntry& e) {
    if (e.weight < OHC_WEIGHT_MAX) ++e.weight;
}

// A new entry at the end (sorted in later); false when the database is full.
bool appendEntry(OhcState& db, const char* call, int number) {
    if (db.ohcCount >= OHC_MAX_ENTRIES) return false;
    OhcEntry& e = db.ohcDatabase[db.ohcCount++];
    std::memset(&e, 0, sizeof e);
    std::memcpy(e.call, call, strnlen(call, OHC_CALL_MAX));
    e.number = static_cast<int16_t>(number);
    e.weight = 1;
    return true;
}

// Merges one contact; false when it needed a new entry that found no room.
bool mergeContact(OhcState& db, const char* call, int n, bool municipal) {
    int found = -1;
    for (int i = 0; i < db.ohcCount && found < 0; ++i)
        if (compareOhcCalls(db.ohcDatabase[i].call, call) == 0) found = i;
    if (found < 0) return appendEntry(db, call, municipal && n != NO_NUMBER ? n : 0);

    OhcEntry& e = db.ohcDatabase[found];
    if (municipal && n != NO_NUMBER && e.number != 0 && n != e.number) {
        // A different number for a known call: its other numbers follow it.
        bool had = false;
        for (int j = found + 1; j < db.ohcCount && sameOhcCall(db.ohcDatabase[j].call, e.call); ++j) {
            OhcEntry& other = db.ohcDatabase[j];
            // Entries without a number are passed over, even for a received 0.
            if (other.number != 0 && other.number == n) {
                raiseWeight(other);
                had = true;
            }
        }
        if (had) return true;
        if (!appendEntry(db, call, n)) return false;
        sortOhcEntries(db.ohcDatabase, db.ohcCount);
        return true;
    }
    if (municipal && n != NO_NUMBER && e.number == 0) {
        e.number = static_cast<int16_t>(n);
        e.weight = 1;
        return true;
    }
    raiseWeight(e);
    return true;
}

// DATABASE.UPD as it stands; false (after an error box) when it exists but
// cannot be read.
bool readUpdateFile(std::vector<uint8_t>& data) {
    data.clear();
    if (!dosFileExists(OHC_UPDATE_FILE_NAME)) return true;
    if (readWholeFile(OHC_UPDATE_FILE_NAME, data)) return true;
    errorBox("%s", "DATABASE.UPD:n lukeminen ei onnistunut!\nDatabasea ei päivitetty."_cp);
    return false;
}

// True when a line of DATABASE.UPD is the log's name.
bool alreadyMerged(const std::vector<uint8_t>& data, const char* logName) {
    size_t at = 0;
    while (at < data.size()) {
        size_t end = at;
        while (end < data.size() && data[end] != '\n') ++end;
        std::string line(reinterpret_cast<const char*>(data.data() + at), end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && sameTextFolded(line, logName)) return true;
        at = end + 1;
    }
    return false;
}

// The database to merge into: the one in memory, or, while it is not in use,
// DATABASE.OHC as it stands on disk (so that its entries are kept).
bool startingDatabase(OhcState& db) {
    if (gOhc.loaded) {
        db = gOhc;
        return true;
    }
    std::memset(&db, 0, sizeof db);
    readOhcFile(db);
    return !db.fileIncomplete;
}

}  // namespace

void updateOhcFromLog() {
    // Heap: the copy is larger than a stack frame should be.
    std::vector<OhcState> work(1);
    OhcState& db = work[0];
    if (gOhc.loaded && gOhc.fileIncomplete) {
        errorBox("%s", "DATABASE.OHC luettiin vajaana:\ndatabasea ei päivitetä."_cp);
        return;
    }
    const ContestRules& rules = currentRules();
    bool municipal = rules.numberType == 0;
    if (gSettings.ohcWarnNoNumbers && !municipal &&
        !askYesNo(0, "Varoitus", "%s", "Kilpailussa ei ole kuntanumeroita!\nPäivitetäänkö silti? (K/[E])"_cp))
        return;

    std::vector<uint8_t> merged;
    if (!readUpdateFile(merged)) return;
    const char* logName = gLogFile.currentLogName;
    if (alreadyMerged(merged, logName) &&
        !askYesNo(0, "Varoitus", "%s", "Saman niminen kilpailu on jo päivitetty!\nPäivitetäänkö silti? (K/[E])"_cp))
        return;

    if (!startingDatabase(db)) return;  // the load said why
    int leftOut = 0;
    int count = contactCount();
    for (int i = 0; i < count; ++i) {
        const QsoRecord& q = recordAt(i);
        if (!callForDatabase(q.call)) continue;
        int n = q.numberRcvd;
        if (n != NO_NUMBER && (n < 0 || n > OHC_NUMBER_MAX)) n = NO_NUMBER;  // not a municipality number
        if (!mergeContact(db, q.call, n, municipal)) ++leftOut;
    }
    sortOhcEntries(db.ohcDatabase, db.ohcCount);
    if (!writeOhcFile(db)) return;  // nothing has changed
    if (gOhc.loaded) gOhc = db;

    if (!merged.empty() && merged.back() != '\n') merged.push_back('\n');
    merged.insert(merged.end(), logName, logName + std::strlen(logName));
    merged.push_back('\n');
    if (writeFileAtomic(OHC_UPDATE_FILE_NAME, merged.data(), merged.size()) != 0)
        errorBox("%s", "DATABASE.UPD:n kirjoittaminen ei onnistunut!"_cp);
    if (leftOut > 0)
        errorBox("OHC-database on täynnä (%d asemaa):\n%d kutsua jäi pois."_cp, OHC_MAX_ENTRIES, leftOut);
}

void destroyOhcDatabase() {
    if (!askYesNo(0, "VAROITUS!", "%s",
                  "Olet tuhoamassa eri lokeista kerättyä OHC-\ndatabasea.\nHaluatko varmasti jatkaa? (K/[E])"_cp))
        return;
    if (!askYesNo(0, "VAROITUS!", "%s",
                  "Tiedostot DATABASE.OHC ja DATABASE.UPD\nmäärittävät OHC-databasen.\nTuhotaanko nämä tiedostot? (K/[E])"_cp))
        return;
    removeDosFile(OHC_UPDATE_FILE_NAME);
    removeDosFile(OHC_FILE_NAME);
    // No file is left whose rest an update could overwrite.
    if (!dosFileExists(OHC_FILE_NAME)) gOhc.fileIncomplete = false;
}
