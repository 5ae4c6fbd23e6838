// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations of the log files and the FastSave file, over
// src/platform/dos_files.h, with counters of what reached the disk and a
// fault hook for tests and benchmarks. Names are code page 437 and looked up
// case-insensitively.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// True when the name is an existing directory.
bool namesDirectory(const std::string& cp437Name);
// Creates the file empty, failing when any entry of that name exists.
bool createEmptyNewFile(const std::string& cp437Name);
// Deletes a file; false when that fails.
bool removeFileNamed(const std::string& cp437Name);
// Renames a file; false when that fails.
bool renameFileNamed(const std::string& from, const std::string& to);
// Renames a file over another, replacing it; false when that fails.
bool moveFileOver(const std::string& from, const std::string& to);

// Writes a whole file through a synced temporary file renamed over the old
// one. Returns 0, or -1 when nothing could be created; else the number of
// bytes written before the failure + 1 (size + 1: the sync or rename failed).
long writeWholeFileSafely(const std::string& cp437Name, const uint8_t* data, size_t size);

// A file kept open for updates in place (the FastSave file).
struct UpdateFile {
    int handle;         // -1: not open
    long long length;   // as this run has written and cut it
};
// Creates the file anew (emptied) for reading and writing; handle -1 on failure.
UpdateFile createUpdateFile(const std::string& cp437Name);
bool writeAt(UpdateFile& file, long offset, const uint8_t* data, size_t size);
long fileLength(UpdateFile& file);
bool truncateTo(UpdateFile& file, long length);
// Commits the file's data and length to the disk.
bool commitFile(UpdateFile& file);
void closeUpdateFile(UpdateFile& file);

// Counters of what reached the files, and the fault hook (tests, benchmarks).
struct FileIoCounters {
    long bytesWritten;    // by writeWholeFileSafely and writeAt
    long syncs;           // commits of a file
    long failWriteAfter;  // fail the write that would pass this many more bytes; -1 never
    bool failSync;        // make the next commits fail
};
extern FileIoCounters gFileIo;
void resetFileIo();
