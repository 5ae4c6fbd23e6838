// SPDX-License-Identifier: GPL-3.0-or-later
// DOS file names on Linux. Names inside the program are code page 437 and
// may be given in any case; on disk they are UTF-8. Lookups match directory
// entries case-insensitively (a-z and the Finnish letters), so files copied
// from DOS media in any case are found; new files get the name as given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A code page 437 letter folded to upper case for comparing file names
// (a-z and the accented letters that have a capital in code page 437).
unsigned char foldDosNameChar(unsigned char c);
// Two code page 437 file names equal but for case.
bool sameDosName(const std::string& a, const std::string& b);

// The path to open for a code page 437 name ("dir/NAME.EXT" or "NAME.EXT"):
// the existing directory entry that matches it case-insensitively, else the
// name itself in UTF-8 (for creating it).
std::string dosPath(const std::string& cp437Name);
// True when the name resolves to an existing regular file.
bool dosFileExists(const std::string& cp437Name);

// Plain files (regular, not hidden) of a directory ("" = current) whose names
// match a DOS pattern ("*.KVL", "LOGS.0??") case-insensitively; names come
// back in code page 437, in directory order.
std::vector<std::string> listDosFiles(const std::string& cp437Dir, const std::string& pattern);

// Writes a whole file safely: a temporary file in the same directory, synced,
// then renamed over the old one, so a failed write leaves the old file whole.
// A file that is replaced keeps its permission bits. Returns 0, or the errno
// of the failure: before the rename the old file is then untouched; a failed
// sync of the directory after the rename is reported too (the new file is in
// place but may not survive a power cut).
// written (when given) gets how many bytes reached the temporary file, so a
// caller can tell which part of its layout the failure struck.
int writeFileAtomic(const std::string& cp437Name, const uint8_t* data, size_t size,
                    size_t* written = nullptr);

// Reads a whole file (at most maxBytes). Returns false when it cannot be
// opened, is not a regular file, or a read fails part-way.
bool readWholeFile(const std::string& cp437Name, std::vector<uint8_t>& out,
                   size_t maxBytes = 16u << 20);

// Create-only-if-new: makes an empty file (O_CREAT | O_EXCL). A file of the
// same name in any case counts as existing. Returns 0, or the errno (EEXIST).
int createNewFile(const std::string& cp437Name);
// Makes a directory unless one of that name (in any case) exists. Returns 0
// or the errno.
int makeDosDirectory(const std::string& cp437Name);
// Deletes a file. Returns 0 or the errno.
int removeDosFile(const std::string& cp437Name);
// Renames a file, as DOS does: an existing file of the new name (in any case)
// is never replaced (EEXIST), except that a name may change only its case.
// Returns 0 or the errno.
int renameDosFile(const std::string& fromCp437, const std::string& toCp437);
// Renames a file over another one, which is replaced if it exists (in any
// case), and syncs the directory. Returns 0 or the errno; when only the sync
// of the directory failed, the file has been renamed.
int replaceDosFile(const std::string& fromCp437, const std::string& toCp437);
// True when the two names are the same file: the same existing file by any
// path or case, or the same path when neither exists.
bool sameDosFile(const std::string& aCp437, const std::string& bCp437);
// True when the name resolves to an existing directory.
bool isDirectory(const std::string& cp437Name);

// Files written in place (the FastSave file). A handle is a file descriptor;
// every call returns 0 or the errno of the failure.
// openForUpdate opens for reading and writing, creating the file when it is
// missing; it returns the handle (>= 0) or minus the errno.
int openForUpdate(const std::string& cp437Name);
int writeAt(int handle, long long offset, const uint8_t* data, size_t size);
// Reads up to size bytes at offset; *got tells how many came.
int readAt(int handle, long long offset, uint8_t* data, size_t size, size_t* got);
int truncateTo(int handle, long long size);
int syncFile(int handle);  // commits data and length to the disk (fsync)
int closeFile(int handle);

// Fault injection for tests: after n more bytes every write of this module
// (writeFileAtomic, writeAt) fails with ENOSPC, the bytes up to the limit
// having been written, as a full disk does. n < 0 turns it off (the default).
void setWriteFaultAfterBytes(long long n);
// Fault injection for tests: every sync of a directory after a rename fails
// with err (as a failing disk does); 0 turns it off (the default).
void setDirectorySyncFault(int err);
