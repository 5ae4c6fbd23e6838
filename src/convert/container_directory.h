// SPDX-License-Identifier: GPL-3.0-or-later
// A container of the previous version: the directory file NAME.FS and the
// numbered old log files NAME.0?? beside it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/convert_state.h"

inline constexpr int CONTAINER_ENTRY_SIZE = 96;
inline constexpr int DIRECTORY_ERROR_LONG_NAME = 20;
inline constexpr int DIRECTORY_ERROR_FILE_NAME = 21;

// What a directory file's bytes decode to.
struct DirectoryParse {
    int error;        // 0, DIRECTORY_ERROR_LONG_NAME or DIRECTORY_ERROR_FILE_NAME
    int count;        // entries decoded (0 after an error)
    bool truncated;   // more entries followed than the table holds
};

// Decodes directory-file bytes into at most maxEntries entries. Every text
// comes out NUL-terminated, whatever the bytes hold.
DirectoryParse parseContainerDirectory(const uint8_t* data, size_t size, ContainerEntry* entries,
                                       int maxEntries);

// The directory part of a container name ("old/" of "old/LOGS", "" if none).
std::string containerDirectory(const std::string& name);
// The container name as processed: the last component upper-cased (a-z).
std::string upperCaseContainerName(const std::string& name);
// The directory file of a container: the name, with ".FS" when its last
// component holds no '.'.
std::string directoryFileName(const std::string& name);

// Reads the container's directory file into gConvert; true when it was read.
bool readContainerDirectory(const std::string& name);
// The old log files of a container (plain files NAME.0??, any case), sorted
// by name, without the directory.
std::vector<std::string> oldLogFiles(const std::string& name);
// The number of old log files of a container.
int countOldLogFiles(const std::string& name);
// The first directory entry whose file name equals fileName, ignoring case;
// nullptr when the directory does not list it.
const ContainerEntry* findContainerEntry(const std::string& fileName);
