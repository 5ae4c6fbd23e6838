// SPDX-License-Identifier: GPL-3.0-or-later
// KARVCONV's program-wide state: the container being processed, the entries
// of its directory file, where answers come from, and how the run is going.
#pragma once
#include <istream>
#include <string>

inline constexpr int MAX_CONTAINER_ENTRIES = 32;
inline constexpr int CONTAINER_LONG_NAME_SIZE = 32;
inline constexpr int CONTAINER_FILE_NAME_SIZE = 64;

// One entry of a container's directory file (code page 437, NUL-terminated).
struct ContainerEntry {
    char longName[CONTAINER_LONG_NAME_SIZE];  // the log's own name
    char fileName[CONTAINER_FILE_NAME_SIZE];  // the old log file, e.g. LOGS.003
};

struct ConvertState {
    std::string containerName;  // as processed: the base upper-cased
    int entryCount;             // directory entries read (0 after an error)
    ContainerEntry entries[MAX_CONTAINER_ENTRIES];
    std::istream* input;        // answers, one per line (UTF-8)
    bool inputEnded;            // end of input seen: stop converting
    int failedConversions;      // conversions asked for that did not succeed
};

extern ConvertState gConvert;

// Empties the directory, takes answers from standard input again and forgets
// earlier failures.
void resetConvertState();
