// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading a log file, field by field in the order of the layout
// (files/log_file_format.h). A save goes to a temporary file that is synced
// and renamed over the old one, so a failed save leaves the old file whole.
#include "files/log_file.h"

#include <cstring>
#include <string>
#include <vector>

#include "files/fast_save.h"
#include "files/file_access.h"
#include "files/log_file_format.h"
#include "files/ohc_database.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/qso_record.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/le_bytes.h"
#include "ui/dialogs.h"

DatabaseUpdateHook gDatabaseUpdateHook = updateOhcFromLog;

namespace {
// Zero-fills a text field after its terminator (nothing when it has none).
void padField(char* field, int width) {
    char* end = static_cast<char*>(std::memchr(field, 0, static_cast<size_t>(width)));
    if (end) std::memset(end, 0, static_cast<size_t>(field + width - end));
}

void copyText(char* to, const char* from, int width) {
    size_t n = std::strlen(from);
    if (n > static_cast<size_t>(width - 1)) n = static_cast<size_t>(width - 1);
    std::memmove(to, from, n);
    to[n] = 0;
}

// The contest whose name a log carries; none for "<NULL>" or no selection.
const ContestRules* storedContest() {
    int s = gRules.selectedContest;
    return (s >= 0 && s < MAX_CONTESTS) ? &gRules.rows[s] : nullptr;
}

// Save error numbers by the field that holds a byte offset of the file.
struct SaveField {
    int endOffset;  // first offset past the field
    int errorNumber;
};
constexpr SaveField SAVE_FIELDS[] = {
    {LOG_OWN_GROUPS_OFFSET, 10},  // header, name, 0x1A mark, contest name
    {LOG_USER_INFO_OFFSET, 11},   // own groups
    {LOG_DATE_OFFSET, 13},        // UserInfo
    {LOG_MODE_OFFSET, 14},        // date
    {LOG_OWN_NUMBER_OFFSET, 15},  // mode
    {LOG_HEAD_SIZE, 16},          // own number
};
constexpr int SAVE_RECORDS_ERROR = 12;

int saveErrorNumber(size_t failedAt) {
    for (const SaveField& f : SAVE_FIELDS)
        if (failedAt < static_cast<size_t>(f.endOffset)) return f.errorNumber;
    return SAVE_RECORDS_ERROR;
}

// The whole file image of the log in memory under the given name.
std::vector<uint8_t> encodeLogFile(const char* name) {
    int n = contactCount();
    std::vector<uint8_t> out(static_cast<size_t>(LOG_HEAD_SIZE + QSO_RECORD_SIZE * n), 0);
    encodeLogPreamble(name, out.data());
    if (const ContestRules* rules = storedContest())
        std::memcpy(&out[LOG_CONTEST_NAME_OFFSET], rules->name, LOG_CONTEST_NAME_SIZE);
    // The own groups go out as they stand.
    std::memcpy(&out[LOG_OWN_GROUPS_OFFSET], gLog.ownGroups, LOG_OWN_GROUPS_SIZE);
    encodeUserInfo(gUserInfo, &out[LOG_USER_INFO_OFFSET]);
    putI16(&out[LOG_DATE_OFFSET], gLog.contestDay);
    putI16(&out[LOG_DATE_OFFSET + 2], gLog.contestMonth);
    putI16(&out[LOG_DATE_OFFSET + 4], gLog.contestYear);
    putI16(&out[LOG_MODE_OFFSET], gLog.contestMode);
    putI16(&out[LOG_OWN_NUMBER_OFFSET], gLog.ownNumber);
    for (int i = 0; i < n; ++i)
        encodeQsoRecord(recordAt(i), &out[static_cast<size_t>(LOG_HEAD_SIZE + QSO_RECORD_SIZE * i)]);
    return out;
}

// Writes the image in place of path; on failure the old file stays whole.
// Returns 0, or the save error number of the field where writing stopped
// (-1 when the file could not be created at all).
int writeLogImage(const std::string& path, const std::vector<uint8_t>& image) {
    long r = writeWholeFileSafely(path, image.data(), image.size());
    if (r <= 0) return static_cast<int>(r);
    // A failed sync or rename after the last byte counts against the last field.
    size_t at = static_cast<size_t>(r - 1);
    if (at >= image.size()) at = image.size() - 1;
    return saveErrorNumber(at);
}

// Names a path: at most LOG_PATH_MAX characters.
bool pathFits(const std::string& path) { return path.size() <= static_cast<size_t>(LOG_PATH_MAX); }

// Derives and reserves the file for a new log name: in the typed directory,
// else in the working directory. "" when neither works.
std::string reserveFileFor(const std::string& base, const std::string& dir) {
    char out[128];
    if (makeDosFileName(base.c_str(), dir.c_str(), out)) {
        if (pathFits(out)) return out;
        removeFileNamed(out);
    }
    if (makeDosFileName(base.c_str(), "", out)) {
        if (pathFits(out)) return out;
        removeFileNamed(out);
    }
    return "";
}

// The stored name as read from the file: at most 63 characters, NUL-ended.
void decodeStoredName(const std::vector<uint8_t>& data, char name[64]) {
    std::memset(name, 0, 64);
    for (int i = 0; i < LOG_NAME_SIZE - 1; ++i) {
        size_t at = static_cast<size_t>(LOG_NAME_OFFSET + i);
        if (at >= data.size()) break;
        name[i] = static_cast<char>(data[at]);
    }
}

void readError(int number) {
    gLogFile.lastErrorNumber = number;
    errorBox("Tiedoston lukeminen ei onnistunut!\n  (virhe nro %d)", number);
}
}  // namespace

void padSavedStrings(char* name) {
    if (const ContestRules* rules = storedContest()) padField(const_cast<char*>(rules->name), 32);
    padField(gUserInfo.ownCall, 12);
    padField(gUserInfo.contestClass, 32);
    padField(gUserInfo.operatorName, 32);
    padField(gUserInfo.address1, 32);
    padField(gUserInfo.address2, 32);
    padField(gUserInfo.address3, 32);
    padField(gUserInfo.transmitter, 32);
    padField(gUserInfo.antennas, 58);
    padField(gUserInfo.remarks1, 58);
    padField(gUserInfo.remarks2, 58);
    padField(gUserInfo.remarks3, 58);
    padField(name, LOG_NAME_SIZE);
}

void forgetCutFile() { gLogFile.cutFromPath[0] = 0; }

bool wouldCutFile(const std::string& path) {
    return gLogFile.cutFromPath[0] != 0 && !path.empty() && sameDosFile(path, gLogFile.cutFromPath);
}

namespace {
// Where a save writes: the path, the log name stored in it, whether the name
// was typed, and whether the path is an empty file reserved for it.
struct SaveTarget {
    std::string path;
    std::string name;
    bool typedName;
    bool reserved;
};
enum class TargetChoice { CHOSEN, CANCELLED, OVER_CUT_FILE };

void refuseCutFile() {
    errorBox("%s", "Loki ei mahtunut kokonaan muistiin, joten\nsitä ei voi tallettaa vanhan tiedoston\npäälle. Talleta se uudella nimellä."_cp);
}

// The "Talleta" dialog: the operator names the file to save in.
TargetChoice askSaveTarget(SaveTarget& t) {
    t = SaveTarget{"", "", false, false};
    const char* typed = askLine(gLogFile.currentLogName, "Talleta", "Tiedoston nimi:", 63);
    if (typed == nullptr) return TargetChoice::CANCELLED;
    if (gDialogs.lineKeptDefault) {
        t.path = gLogFile.currentFilePath;
        t.name = gLogFile.currentLogName;
        return wouldCutFile(t.path) ? TargetChoice::OVER_CUT_FILE : TargetChoice::CHOSEN;
    }
    std::string base = typed;
    std::string dir = splitDirectory(base);
    std::string found = findLogByName(typed);
    if (!found.empty()) {
        if (wouldCutFile(dir + found)) return TargetChoice::OVER_CUT_FILE;
        if (!askYesNo(0, "Varmistus", "%s", "Oletko varma, että haluat tallettaa vanhan\ntiedoston päälle? (K/[E])"_cp))
            return TargetChoice::CANCELLED;
        t.path = dir + found;
    } else {
        t.path = reserveFileFor(base, dir);
        if (t.path.empty()) {
            errorBox("%s", "Tiedoston DOS-nimen määrittäminen ei onnistunut!"_cp);
            return TargetChoice::CANCELLED;
        }
        t.reserved = true;
    }
    t.name = base;
    t.typedName = true;
    return TargetChoice::CHOSEN;
}
}  // namespace

bool saveLog(bool useCurrentFile) {
    SaveTarget target{gLogFile.currentFilePath, gLogFile.currentLogName, false, false};
    if (!useCurrentFile || wouldCutFile(target.path)) {
        // A log that did not fit whole gets a new name asked for, also on the
        // way out, so its new contacts are neither lost nor saved over the
        // longer file.
        if (useCurrentFile) refuseCutFile();
        for (;;) {
            TargetChoice choice = askSaveTarget(target);
            if (choice == TargetChoice::CANCELLED) return false;
            if (choice == TargetChoice::CHOSEN) break;
            refuseCutFile();
        }
    }
    std::string path = target.path;
    std::string name = target.name;
    bool typedName = target.typedName;
    bool reserved = target.reserved;

    if (path.empty() || !pathFits(path)) {
        errorBox("%s", "Tiedoston luominen ei onnistunut!"_cp);
        return false;
    }
    char storedName[64];
    std::memset(storedName, 0, sizeof storedName);
    copyText(storedName, name.c_str(), sizeof storedName);
    padSavedStrings(storedName);

    int failed = writeLogImage(path, encodeLogFile(storedName));
    if (failed != 0) {
        if (failed < 0)
            errorBox("%s", "Tiedoston luominen ei onnistunut!"_cp);
        else {
            gLogFile.lastErrorNumber = failed;
            errorBox("Tiedoston kirjoittaminen ei onnistunut\ntäydellisesti!  (virhe nro %d)"_cp, failed);
        }
        if (reserved) removeFileNamed(path);  // no empty file left behind
        return false;
    }

    gLog.logModified = false;
    recoveredLogSaved();
    if (typedName) {
        bool hadName = gLogFile.currentLogName[0] != 0;
        copyText(gLogFile.currentFilePath, path.c_str(), sizeof gLogFile.currentFilePath);
        copyText(gLogFile.currentLogName, storedName, sizeof gLogFile.currentLogName);
        if (!hadName && gSettings.ohcAutoUpdate && gDatabaseUpdateHook &&
            askYesNo(QUESTION_DEFAULT_YES, "OHC-databasen autom. päivitys"_cp,
                     "%s", "Päivitetäänkö talletettava tiedosto OHC-\ndatabaseen? ([K]/E)"_cp))
            gDatabaseUpdateHook();
    }
    return true;
}

int decodeLogImage(const std::vector<uint8_t>& data, size_t maxRecords, LogImage& out) {
    out = LogImage{};
    decodeStoredName(data, out.storedName);
    for (int i = 0; i < LOG_CONTEST_NAME_SIZE && LOG_CONTEST_NAME_OFFSET + i < static_cast<int>(data.size()); ++i)
        out.contestName[i] = static_cast<char>(data[static_cast<size_t>(LOG_CONTEST_NAME_OFFSET + i)]);
    std::memset(out.ownGroups, 0, sizeof out.ownGroups);
    for (int i = 0; i < LOG_OWN_GROUPS_SIZE && LOG_OWN_GROUPS_OFFSET + i < static_cast<int>(data.size()); ++i)
        out.ownGroups[i / 6][i % 6] = static_cast<char>(data[static_cast<size_t>(LOG_OWN_GROUPS_OFFSET + i)]);
    for (auto& group : out.ownGroups) group[5] = 0;  // each stays terminated

    auto has = [&](int offset, int size) { return data.size() >= static_cast<size_t>(offset + size); };
    if (!has(LOG_USER_INFO_OFFSET, USER_INFO_SIZE)) return 15;
    out.userInfo = decodeUserInfo(&data[LOG_USER_INFO_OFFSET]);
    if (!has(LOG_DATE_OFFSET, 6)) return 16;
    out.day = getI16(&data[LOG_DATE_OFFSET]);
    out.month = getI16(&data[LOG_DATE_OFFSET + 2]);
    out.year = getI16(&data[LOG_DATE_OFFSET + 4]);
    if (!has(LOG_MODE_OFFSET, 2)) return 18;
    out.mode = getI16(&data[LOG_MODE_OFFSET]);
    if (!has(LOG_OWN_NUMBER_OFFSET, 2)) return 19;
    out.ownNumber = getI16(&data[LOG_OWN_NUMBER_OFFSET]);

    // Whole records only (a trailing piece of one is left out).
    out.recordsInFile = data.size() > static_cast<size_t>(LOG_HEAD_SIZE)
                            ? (data.size() - LOG_HEAD_SIZE) / QSO_RECORD_SIZE : 0;
    size_t n = out.recordsInFile < maxRecords ? out.recordsInFile : maxRecords;
    if (n == 0) return 17;
    out.records.resize(n);
    for (size_t i = 0; i < n; ++i)
        out.records[i] = decodeQsoRecord(&data[LOG_HEAD_SIZE + QSO_RECORD_SIZE * i]);
    return 0;
}

bool loadLog(const char* path) {
    std::vector<uint8_t> data;
    // Enough to tell whether the file holds more records than fit.
    size_t maxBytes = static_cast<size_t>(LOG_HEAD_SIZE) + static_cast<size_t>(QSO_RECORD_SIZE) * gLog.capacity;
    if (path == nullptr || !pathFits(path) || !readWholeFile(path, data, maxBytes)) {
        errorBox("%s", "Tiedoston avaus ei onnistunut!"_cp);
        return false;
    }
    // The log keeps one slot free for the next contact, so at most
    // capacity - 1 records are taken.
    LogImage image;
    int failed = decodeLogImage(data, static_cast<size_t>(gLog.capacity - 1), image);

    int contest = NULL_CONTEST_INDEX;
    if (image.contestName[0] != 0) {
        contest = findContestByName(image.contestName);
        if (contest < 0) {
            errorBox("Tuntematon kilpailu:\n\"%s\"!"_cp, image.contestName);
            return false;  // nothing in memory has changed
        }
    }
    // Everything is checked before anything is taken, so a failed load leaves
    // the log in memory as it was: a half-replaced log (another contest and
    // own groups over the old contacts) could later be saved over its file.
    if (failed != 0) {
        readError(failed);
        return false;
    }
    char ownGroups[8][6];
    std::memcpy(ownGroups, image.ownGroups, sizeof ownGroups);
    UserInfo info = image.userInfo;
    int16_t day = image.day, month = image.month, year = image.year, mode = image.mode;
    int16_t ownNumber = image.ownNumber;
    char* storedName = image.storedName;
    size_t inFile = image.recordsInFile;
    int n = static_cast<int>(image.records.size());
    if (mode != 0 && mode != 1) {
        // Only CW and SSB exist; the forms index their texts by the mode.
        errorBox("Tiedoston lähetysmuoto (%d) on tuntematon:\nkäytetään CW:tä."_cp, mode);
        mode = 0;
    }

    gRules.selectedContest = static_cast<int16_t>(contest);
    std::memcpy(gLog.ownGroups, ownGroups, sizeof ownGroups);
    gLog.contestMode = mode;
    gLog.ownNumber = ownNumber;
    for (int i = 0; i < n; ++i) recordAt(i) = image.records[static_cast<size_t>(i)];
    gLog.count = n;
    gLog.lastRowWaiting = false;
    clearFastSaveMarks();
    if (inFile > static_cast<size_t>(n)) errorBox("%s", "VAROITUS: Koko tiedosto ei mahtunut muistiin!"_cp);

    gUserInfo = info;
    gLog.contestDay = day;
    gLog.contestMonth = month;
    gLog.contestYear = year;
    copyText(gLogFile.currentLogName, storedName, sizeof gLogFile.currentLogName);
    copyText(gLogFile.currentFilePath, path, sizeof gLogFile.currentFilePath);
    if (inFile > static_cast<size_t>(n))
        copyText(gLogFile.cutFromPath, path, sizeof gLogFile.cutFromPath);
    else
        forgetCutFile();
    gLog.logModified = false;
    recoveredLogDropped();
    return true;
}
