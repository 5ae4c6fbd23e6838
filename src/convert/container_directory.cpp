// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a container's directory file and finding its old log files.
//
// Directory file: 96-byte entries, no header, no count.
// OFFSET SIZE FIELD
//      0   32 long name, NUL-terminated (at most 31 characters)
//     32   64 old log file name (e.g. LOGS.003), NUL-terminated
// A 0xFF byte (also what the end of the file reads as) at the first byte of
// an entry ends the directory; anywhere else in a long name it is error 20,
// in a file-name field error 21.
#include "convert/container_directory.h"

#include <algorithm>
#include <cstring>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"

namespace {
// Enough bytes for a full table and the first byte of one more entry.
constexpr size_t DIRECTORY_READ_LIMIT = MAX_CONTAINER_ENTRIES * CONTAINER_ENTRY_SIZE + 1;

size_t baseStart(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Reads one text field; past the end of the data every byte reads as 0xFF,
// as the old program's byte reads did. False when a 0xFF was met.
bool readField(const uint8_t* data, size_t size, size_t pos, char* out, int width) {
    for (int i = 0; i < width; ++i) {
        uint8_t b = pos + i < size ? data[pos + i] : 0xFF;
        if (b == 0xFF) return false;
        out[i] = static_cast<char>(b);
    }
    out[width - 1] = 0;  // a field that fills its width loses its last byte
    return true;
}
}  // namespace

DirectoryParse parseContainerDirectory(const uint8_t* data, size_t size, ContainerEntry* entries,
                                       int maxEntries) {
    DirectoryParse result{0, 0, false};
    for (size_t pos = 0;; pos += CONTAINER_ENTRY_SIZE) {
        if (pos >= size || data[pos] == 0xFF) break;
        if (result.count == maxEntries) {
            result.truncated = true;
            break;
        }
        ContainerEntry& e = entries[result.count];
        if (!readField(data, size, pos, e.longName, CONTAINER_LONG_NAME_SIZE)) {
            result.error = DIRECTORY_ERROR_LONG_NAME;
        } else if (!readField(data, size, pos + CONTAINER_LONG_NAME_SIZE, e.fileName,
                              CONTAINER_FILE_NAME_SIZE)) {
            result.error = DIRECTORY_ERROR_FILE_NAME;
        }
        if (result.error) {
            for (int i = 0; i <= result.count; ++i) entries[i] = ContainerEntry{};
            result.count = 0;
            return result;
        }
        ++result.count;
    }
    return result;
}

std::string containerDirectory(const std::string& name) { return name.substr(0, baseStart(name)); }

std::string upperCaseContainerName(const std::string& name) {
    // Only the last component: a Linux directory keeps its own case.
    std::string out = name;
    for (size_t i = baseStart(out); i < out.size(); ++i)
        if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 32);
    return out;
}

std::string directoryFileName(const std::string& name) {
    if (name.find('.', baseStart(name)) != std::string::npos) return name;
    return name + ".FS";
}

bool readContainerDirectory(const std::string& name) {
    gConvert.containerName = name;
    gConvert.entryCount = 0;
    std::string path = directoryFileName(name);
    std::vector<uint8_t> bytes;
    if (!dosFileExists(path) || !readWholeFile(path, bytes, DIRECTORY_READ_LIMIT)) {
        consolePrint("Tiedostojärjestelmän lataus ei onnistunut!\n"_cp);
        return false;
    }
    DirectoryParse parse = parseContainerDirectory(bytes.data(), bytes.size(), gConvert.entries,
                                                   MAX_CONTAINER_ENTRIES);
    if (parse.error) {
        consolePrintf("Tiedostojärjestelmän luku ei onnistunut\ntäydellisesti!  (virhe nro %d)\n"_cp,
                      parse.error);
        return false;
    }
    gConvert.entryCount = parse.count;
    if (parse.truncated)
        consolePrintf("Hakemistossa on enemmän kuin %d nimeä; sen muita nimiä ei käytetä.\n"_cp,
                      MAX_CONTAINER_ENTRIES);
    return true;
}

std::vector<std::string> oldLogFiles(const std::string& name) {
    size_t base = baseStart(name);
    std::vector<std::string> files = listDosFiles(name.substr(0, base), name.substr(base) + ".0??");
    // Linux lists a directory in no useful order; by name the operator can
    // tell which file each question is about.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            unsigned char x = foldDosNameChar(static_cast<unsigned char>(a[i]));
            unsigned char y = foldDosNameChar(static_cast<unsigned char>(b[i]));
            if (x != y) return x < y;
        }
        return a.size() < b.size() || (a.size() == b.size() && a < b);
    });
    return files;
}

int countOldLogFiles(const std::string& name) { return static_cast<int>(oldLogFiles(name).size()); }

const ContainerEntry* findContainerEntry(const std::string& fileName) {
    for (int i = 0; i < gConvert.entryCount && i < MAX_CONTAINER_ENTRIES; ++i)
        if (sameDosName(gConvert.entries[i].fileName, fileName)) return &gConvert.entries[i];
    return nullptr;
}
