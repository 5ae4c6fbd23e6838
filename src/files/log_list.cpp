// SPDX-License-Identifier: GPL-3.0-or-later
// Finding logs by their stored names, the order of the file list and the
// file prompt with its list (chooseLogFile).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/file_access.h"
#include "files/log_file.h"
#include "files/log_file_format.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "ui/dialogs.h"

namespace {
unsigned char foldAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// Case-insensitive order: a-z fold to A-Z, every other byte by its value.
int compareNoCase(const char* a, const char* b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    while (*x && foldAscii(*x) == foldAscii(*y)) ++x, ++y;
    return static_cast<int>(foldAscii(*x)) - static_cast<int>(foldAscii(*y));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Standard decimal conversion (white space, sign, digits) into 16 bits.
int16_t readNumber16(const char* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    uint16_t value = 0;
    for (; isDigit(*s); ++s) value = static_cast<uint16_t>(value * 10 + (*s - '0'));
    if (negative) value = static_cast<uint16_t>(-value);
    return static_cast<int16_t>(value);
}

// The three number groups from the end of a name, last one first.
void numberGroups(const char* name, int16_t values[3]) {
    int p = static_cast<int>(std::strlen(name)) - 1;
    for (int k = 0; k < 3; ++k) {
        while (p >= 0 && isDigit(name[p])) --p;
        values[k] = readNumber16(name + (p + 1 > 0 ? p + 1 : 0));
        if (p >= 0) --p;  // step over the separator; never before the start
    }
}

const char NEW_LOG_ROW[] = "<UUSI>";
}  // namespace

std::string splitDirectory(std::string& name) {
    size_t at = name.rfind('/');
    if (at == std::string::npos || at == 0) return "";
    std::string dir = name.substr(0, at + 1);
    name.erase(0, at + 1);
    return dir;
}

bool readStoredLogName(const std::string& path, char name[64]) {
    std::vector<uint8_t> data;
    std::memset(name, 0, 64);
    if (!readWholeFile(path, data, LOG_NAME_OFFSET + LOG_NAME_SIZE - 1)) return false;
    // Like a line read: at most 63 characters, ending after a line feed.
    for (int i = 0; i < LOG_NAME_SIZE - 1; ++i) {
        size_t at = static_cast<size_t>(LOG_NAME_OFFSET + i);
        if (at >= data.size()) break;
        name[i] = static_cast<char>(data[at]);
        if (data[at] == '\n' || data[at] == 0) break;
    }
    return true;
}

std::string findLogByName(const char* typedName) {
    std::string base = typedName;
    std::string dir = splitDirectory(base);
    for (const std::string& file : listDosFiles(dir, "*.KVL")) {
        char stored[64];
        if (!readStoredLogName(dir + file, stored)) continue;
        if (compareNoCase(stored, base.c_str()) == 0) return file;
    }
    return "";
}

int compareLogNames(const char* a, const char* b) {
    bool tailA = hasNumericTail(a), tailB = hasNumericTail(b);
    if (tailA != tailB) return tailA ? -1 : 1;
    if (tailA) {
        int16_t va[3], vb[3];
        numberGroups(a, va);
        numberGroups(b, vb);
        for (int k = 0; k < 3; ++k)
            if (va[k] != vb[k]) return va[k] > vb[k] ? -1 : 1;
    }
    int c = compareNoCase(a, b);
    return c != 0 ? c : 1;  // equal names: a after b
}

const char* chooseLogFile(bool offerNew) {
    static char result[128];
    gLogFile.listWasCut = false;
    gLogFile.typedNameNotFound = false;
    std::string typed;
    if (!gSettings.loadShowsList) {
        const char* line = askLine(nullptr, nullptr, "Tiedoston nimi (ENTER=lista/uusi): ", 63);
        if (line == nullptr) return nullptr;
        typed = line;
    }

    auto give = [](const std::string& path) -> const char* {
        std::snprintf(result, sizeof result, "%s", path.c_str());
        return result;
    };

    // A name: a file as typed (".KVL" added when it has no '.'), else a log
    // of that stored name in the typed directory.
    if (!typed.empty() && !namesDirectory(typed)) {
        std::string file = withDefaultExtension(typed.c_str(), ".KVL");
        if (dosFileExists(file)) return give(file);
        std::string base = typed;
        std::string dir = splitDirectory(base);
        std::string found = findLogByName(typed.c_str());
        if (!found.empty()) return give(dir + found);
        errorBox("%s", "Tiedostoa ei löytynyt!"_cp);
        gLogFile.typedNameNotFound = true;
        return nullptr;
    }

    std::string dir = typed;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::vector<FileListEntry> rows;
    for (const std::string& file : listDosFiles(dir, "*.KVL")) {
        FileListEntry row;
        std::memset(&row, 0, sizeof row);
        std::string path = dir + file;
        if (path.size() > static_cast<size_t>(LOG_PATH_MAX)) continue;  // cannot be kept as the current path
        if (!readStoredLogName(path, row.logName)) continue;
        std::memcpy(row.path, path.c_str(), path.size());
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const FileListEntry& a, const FileListEntry& b) {
        return compareLogNames(a.logName, b.logName) < 0;
    });
    // The list has room for 64 rows: the best-sorted (newest) files are kept.
    size_t room = static_cast<size_t>(LOG_LIST_MAX_ROWS - (offerNew ? 1 : 0));
    if (rows.size() > room) {
        gLogFile.listWasCut = true;
        rows.resize(room);
        errorBox("Hakemistossa on yli %d lokitiedostoa:\nlistassa ovat niistä ensimmäiset %d."_cp,
                 static_cast<int>(room), static_cast<int>(room));
    }
    if (offerNew) {
        FileListEntry row;
        std::memset(&row, 0, sizeof row);
        std::memcpy(row.logName, NEW_LOG_ROW, sizeof NEW_LOG_ROW);
        std::memcpy(row.path, NEW_LOG_ROW, sizeof NEW_LOG_ROW);
        rows.insert(rows.begin(), row);
    }
    if (rows.empty()) return nullptr;

    std::vector<char> table(rows.size() * FILE_LIST_ROW_SIZE, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        std::memcpy(&table[i * FILE_LIST_ROW_SIZE], rows[i].logName, 64);
        std::memcpy(&table[i * FILE_LIST_ROW_SIZE + 64], rows[i].path, 64);
    }
    int chosen = pickFromList(table.data(), static_cast<int>(rows.size()), FILE_LIST_ROW_SIZE,
                              "Valitse tiedosto", true);
    if (chosen < 0 || chosen >= static_cast<int>(rows.size())) return nullptr;
    return give(rows[static_cast<size_t>(chosen)].path);
}
