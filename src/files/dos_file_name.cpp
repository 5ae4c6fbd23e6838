// SPDX-License-Identifier: GPL-3.0-or-later
// The rule that turns a log's own name into an 8.3 file name, and the
// numeric-tail test that both that rule and the file list use.
#include "files/dos_file_name.h"

#include <cstring>
#include <string>

#include "files/file_access.h"
#include "platform/dos_files.h"

namespace {
// Characters that DOS does not take in a file name (and '/', our separator).
bool isForbiddenInFileName(char c) {
    return std::strchr(" :<>?*\\|./", c) != nullptr && c != 0;
}

char foldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool containsNoCase(const char* text, const char* word) {
    size_t n = std::strlen(word);
    for (const char* p = text; *p; ++p) {
        size_t k = 0;
        while (k < n && p[k] && foldAscii(p[k]) == foldAscii(word[k])) ++k;
        if (k == n) return true;
    }
    return false;
}

// True when the name can be the file name as it stands.
bool usableAsItStands(const char* name) {
    size_t len = std::strlen(name);
    if (len == 0 || len > 8) return false;
    for (size_t i = 0; i < len; ++i)
        if (isForbiddenInFileName(name[i])) return false;
    return true;
}

bool copyPath(const std::string& path, char out[128]) {
    if (path.size() > 127) return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}
}  // namespace

bool hasNumericTail(const char* name) {
    const char* space = std::strrchr(name, ' ');
    if (space == nullptr || space == name) return false;
    for (const char* p = space + 1; *p; ++p)
        if (!((*p >= '0' && *p <= '9') || *p == '.' || *p == '-')) return false;
    return true;
}

bool makeDosFileName(const char* name, const char* directory, char out[128]) {
    out[0] = 0;
    std::string dir = directory ? directory : "";
    if (usableAsItStands(name)) {
        std::string path = dir + name + ".KVL";
        // A file of that name that is not this log's must not be overwritten:
        // then the name is derived and reserved like a long one.
        if (!dosFileExists(path) && !namesDirectory(path)) return copyPath(path, out);
    }

    size_t len = std::strlen(name);
    std::string stem;
    if (containsNoCase(name, "CW"))
        stem = std::string(name, len < 3 ? len : 3) + "CW";
    else if (containsNoCase(name, "SSB"))
        stem = std::string(name, len < 3 ? len : 3) + "SB";
    else
        stem = std::string(name, len < 5 ? len : 5);
    for (char& c : stem)
        if (isForbiddenInFileName(c)) c = '_';
    if (hasNumericTail(name)) {
        std::string tail(name + (len >= 2 ? len - 2 : 0));
        for (char& c : tail)
            if (c == '/') c = '_';  // never a directory separator
        stem += tail;
    }

    for (int suffix = 0; suffix <= 26; ++suffix) {
        std::string candidate = stem;
        if (suffix > 0) candidate += static_cast<char>('A' + suffix - 1);
        if (candidate.empty()) continue;  // ".KVL" would be a hidden file
        std::string path = dir + candidate + ".KVL";
        if (path.size() > 127) return false;
        if (createEmptyNewFile(path)) return copyPath(path, out);
    }
    return false;
}
