// SPDX-License-Identifier: GPL-3.0-or-later
// The log file (.KVL) and the file operations on it: save, load, list,
// delete, rename, and the rule that turns a log name into a DOS file name.
//
// Names and paths are code page 437; '/' separates directories.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/dos_file_name.h"
#include "model/log_file_state.h"
#include "model/qso_record.h"
#include "model/settings.h"

inline constexpr int LOG_LIST_MAX_ROWS = 64;  // the "<UUSI>" row included
inline constexpr int FILE_LIST_ROW_SIZE = 128;

// The database update from the current log (OHC database), offered after the
// first save of a new log when ohcAutoUpdate is on: updateOhcFromLog, or a
// test's own.
using DatabaseUpdateHook = void (*)();
extern DatabaseUpdateHook gDatabaseUpdateHook;

// One row of the file list, laid out for pickFromList (first 64 bytes shown).
struct FileListEntry {
    char logName[64];
    char path[64];
};

// Lets the operator name or pick a log file. Returns the path, "<UUSI>" (the
// new-log row, offered with offerNew; recognise it by its first '<'), or
// nullptr. The text stays valid until the next call.
const char* chooseLogFile(bool offerNew);

// Writes the log. useCurrentFile: to currentFilePath under currentLogName
// with no dialog (the save-before prompt); else the operator names it.
// A log that did not fit in memory whole is never written over the file it
// came from: that is refused with a message and a new name asked for.
// True when the file was written.
bool saveLog(bool useCurrentFile);
// The log in memory is started anew: it holds no part of any file.
void forgetCutFile();
// True when writing the log to path would replace the file it holds only
// the first records of.
bool wouldCutFile(const std::string& path);
// Replaces the log in memory with a log file. True when the log was read;
// the caller then sets AC mode and redraws everything.
bool loadLog(const char* path);
// Picks a log file and deletes it after confirmation.
void deleteLogFile();
// Gives the current log a new name and a new file name.
void renameLog();

// The bare file name of the first log file in the typed name's directory
// whose stored name equals the typed name's last part (any case); "" none.
std::string findLogByName(const char* typedName);
// The part of name up to and including its last '/' (empty when there is
// none, or only at position 0); name is moved past it.
std::string splitDirectory(std::string& name);
// File-list order: negative when a lists before b. Dated names first, newest
// first; then the rest alphabetically (a-z folded). Never 0.
int compareLogNames(const char* a, const char* b);
// Zero-fills the text fields that are written to the file after their
// terminators: the contest name, the UserInfo texts and name (64 bytes).
void padSavedStrings(char* name);

// Reads the stored log name of a file (at most 63 characters, up to a line
// feed); false when it cannot be opened.
bool readStoredLogName(const std::string& path, char name[64]);

// A log file's contents as decoded, before anything in memory is replaced
// (loadLog, and the organisers' checker that reads many logs).
struct LogImage {
    char storedName[64];
    char contestName[33];  // empty for "<NULL>"
    char ownGroups[8][6];
    UserInfo userInfo;
    int16_t day, month, year;  // year - 1900
    int16_t mode;              // as stored; 0 CW, 1 SSB
    int16_t ownNumber;
    std::vector<QsoRecord> records;  // at most maxRecords, in log order
    size_t recordsInFile;            // whole records the file holds
};
// Decodes a whole file image. Returns 0, or the load error number of the
// first field the file is too short to hold (15 UserInfo, 16 date, 18 mode,
// 19 own number, 17 no contact record); the fields before it are filled.
int decodeLogImage(const std::vector<uint8_t>& data, size_t maxRecords, LogImage& out);
