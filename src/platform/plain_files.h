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

// The regular files of a directory whose names do not begin with '.', as
// paths (dir + "/" + name), sorted by name (bytes). False when the directory
// cannot be read.
bool listRegularFiles(const std::string& dir, std::vector<std::string>& paths);

// Reads at most maxBytes of a regular file; truncated is set when the file
// was longer. Returns 0, or the errno of the failure.
int readFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes, bool& truncated);

// Creates a directory and its missing parents. Returns 0, or the errno.
int makeDirectories(const std::string& path);

// Writes a whole file through a synced temporary file renamed over the old
// one (mode 0644 for a new file). Returns 0, or the errno.
int writeFileReplacing(const std::string& path, const std::string& bytes);

// The text of an errno value.
std::string errorText(int err);
