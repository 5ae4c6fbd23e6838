// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting a log file and renaming the current log.
#include <cstring>
#include <string>
#include <vector>

#include "files/file_access.h"
#include "files/log_file.h"
#include "files/log_file_format.h"
#include "model/log_store.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "ui/dialogs.h"

namespace {
unsigned char foldAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

bool samePathNoCase(const char* a, const char* b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    while (*x && foldAscii(*x) == foldAscii(*y)) ++x, ++y;
    return *x == 0 && *y == 0;
}

// Derives and reserves a file for the name, in dir or else the working directory.
std::string reserveFileFor(const std::string& base, const std::string& dir) {
    char out[128];
    for (const std::string& where : {dir, std::string()}) {
        if (!makeDosFileName(base.c_str(), where.c_str(), out)) continue;
        if (std::strlen(out) <= static_cast<size_t>(LOG_PATH_MAX)) return out;
        removeFileNamed(out);
    }
    return "";
}
// Puts the 64 name bytes at offset 23 of the file; the rest stays as it is.
// Written whole through a synced temporary file, so the log is never lost.
bool writeLogName(const std::string& path, const char name[64]) {
    std::vector<uint8_t> data;
    if (!readWholeFile(path, data)) return false;
    if (data.size() < static_cast<size_t>(LOG_NAME_OFFSET + LOG_NAME_SIZE))
        data.resize(static_cast<size_t>(LOG_NAME_OFFSET + LOG_NAME_SIZE), 0);
    std::memcpy(&data[LOG_NAME_OFFSET], name, LOG_NAME_SIZE);
    return writeFileAtomic(path, data.data(), data.size()) == 0;
}
}  // namespace

void deleteLogFile() {
    const char* chosen = chooseLogFile(false);
    if (chosen == nullptr) return;
    std::string path = chosen;
    std::vector<uint8_t> probe;
    if (!readWholeFile(path, probe, 1)) {
        errorBox("%s", "Tiedostoa ei löytynyt!"_cp);
        return;
    }
    if (!askYesNo(0, "Varmistus", "%s", "Oletko varma, että haluat poistaa\ntiedoston? (K/[E])"_cp)) return;
    // The log in memory no longer has a saved copy.
    if (samePathNoCase(path.c_str(), gLogFile.currentFilePath)) gLog.logModified = true;
    if (!removeFileNamed(path)) errorBox("%s", "Tiedoston poisto ei onnistunut!"_cp);
}

void renameLog() {
    const char* typed = askLine(gLogFile.currentLogName, "Nimeä uudelleen"_cp, "Tiedoston nimi:", 63);
    if (typed == nullptr || gDialogs.lineKeptDefault) return;
    std::string typedName = typed;
    std::string base = typedName;
    std::string dir = splitDirectory(base);
    if (!findLogByName(typedName.c_str()).empty()) {
        errorBox("%s", "Saman niminen tiedosto on jo olemassa!\n(poista se ensin)"_cp);
        return;
    }
    std::string newPath = reserveFileFor(base, dir);
    if (newPath.empty()) {
        errorBox("%s", "Tiedoston DOS-nimen määrittäminen ei onnistunut!"_cp);
        return;
    }
    // The reservation was only to claim the name. A log that has no file yet
    // has nothing to rename: that fails like any failed rename.
    removeFileNamed(newPath);
    bool movesCutFile = wouldCutFile(gLogFile.currentFilePath);
    if (gLogFile.currentFilePath[0] == 0 || !renameFileNamed(gLogFile.currentFilePath, newPath)) {
        errorBox("%s", "Uudelleen nimeäminen ei onnistunut!"_cp);
        return;
    }
    // The file the log holds only part of goes by its new name now, and
    // stays out of every save's reach under that one.
    if (movesCutFile) std::memcpy(gLogFile.cutFromPath, newPath.c_str(), newPath.size() + 1);
    char name[64];
    std::memset(name, 0, sizeof name);
    std::memcpy(name, base.c_str(), base.size() < sizeof name - 1 ? base.size() : sizeof name - 1);
    padSavedStrings(name);
    if (!writeLogName(newPath, name)) {
        errorBox("%s", "Uuden tiedoston avaaminen ei onnistunut!"_cp);
        return;  // renamed, but currentFilePath still names the old path
    }
    std::memcpy(gLogFile.currentFilePath, newPath.c_str(), newPath.size() + 1);
    std::memcpy(gLogFile.currentLogName, name, sizeof name);
}
