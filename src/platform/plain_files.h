// SPDX-License-Identifier: GPL-3.0-or-later
// Files named by ordinary Linux paths (UTF-8, as a command line gives them),
// for the console programs that read and write files outside the DOS names:
// the organisers' checker reads the logs it is given and writes its results.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Kind of what a path names.
enum PathKind { PATH_MISSING = 0, PATH_REGULAR = 1, PATH_DIRECTORY = 2, PATH_OTHER = 3 };
PathKind pathKind(const std::string& path);

// What makes a file the same file whatever path names it (device and inode):
// a directory given twice, or as "dir" and "./dir", is read once.
struct FileIdentity {
    uint64_t device, inode;
    bool operator==(const FileIdentity& o) const { return device == o.device && inode == o.inode; }
};
// False when the path names nothing.
bool fileIdentity(const std::string& path, FileIdentity& out);

// The regular files of a directory whose names do not begin with '.', as
// paths (dir + "/" + name), sorted by name (bytes). False when the directory
// cannot be read.
bool listRegularFiles(const std::string& dir, std::vector<std::string>& paths);

// Reads at most maxBytes of a regular file; truncated is set when the file
// was longer. Returns 0, or the errno of the failure.
int readFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes, bool& truncated);

// Creates a directory and its missing parents. Returns 0, or the errno.
int makeDirectories(const std::string& path);

// A file written piece by piece into a temporary file beside it and renamed
// over the old one at the end (a file too large to be made whole in memory
// first). error keeps the first failure.
struct ReplacingFile {
    int fd;
    std::string path, temp;
    int error;
};
ReplacingFile beginReplacing(const std::string& path);
void writeChunk(ReplacingFile& file, const std::string& bytes);
// Closes and renames (synced: the data reaches the disk first); on a failure
// the old file stays and the temporary one is removed. Returns 0, or the errno.
int finishReplacing(ReplacingFile& file, bool synced);

// Writes a whole file through a temporary file renamed over the old one
// (mode 0644 for a new file), so a reader never meets half a file. synced:
// the data reaches the disk before the rename (files that cannot be made
// again); results that a rerun makes again skip that wait. Returns 0, or
// the errno.
int writeFileReplacing(const std::string& path, const std::string& bytes, bool synced);

// Writes a whole file in place, created or emptied first (mode 0644 for a new
// file): for the many small files a rerun makes again, where a temporary
// file and a rename for each would double the work of the file system.
// Returns 0, or the errno.
int writeFileInPlace(const std::string& path, const std::string& bytes);

// Removes a file. Returns 0, or the errno.
int removeFile(const std::string& path);

// The text of an errno value.
std::string errorText(int err);
