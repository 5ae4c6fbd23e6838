// The few file operations the log files and the FastSave file need beyond
// the whole-file calls of src/platform/dos_files.h, in one place, with
// counters and a fault hook for tests and benchmarks. Names are code page
// 437 and looked up case-insensitively.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// True when the name is an existing directory.
bool namesDirectory(const std::string& cp437Name);
// Creates the file empty, failing when any entry of that name exists.
bool createEmptyNewFile(const std::string& cp437Name);
// Deletes a file; false when that fails.
bool removeFileNamed(const std::string& cp437Name);
// Renames a file; false when that fails.
bool renameFileNamed(const std::string& from, const std::string& to);

// Writes a whole file through a synced temporary file renamed over the old
// one. Returns 0, or -1 when nothing could be created; else the number of
// bytes written before the failure + 1 (size + 1: the sync or rename failed).
long writeWholeFileSafely(const std::string& cp437Name, const uint8_t* data, size_t size);

// A file kept open for updates in place (the FastSave file).
struct UpdateFile {
    std::FILE* stream;
};
// Creates the file anew (emptied) for reading and writing; stream null on failure.
UpdateFile createUpdateFile(const std::string& cp437Name);
bool writeAt(UpdateFile& file, long offset, const uint8_t* data, size_t size);
long fileLength(UpdateFile& file);
bool truncateTo(UpdateFile& file, const std::string& cp437Name, long length);
// Flushes the stream and commits the file to the disk.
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
