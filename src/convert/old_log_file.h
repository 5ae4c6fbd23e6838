// SPDX-License-Identifier: GPL-3.0-or-later
// Turning one old log file into a log file of the present format.
#pragma once
#include <string>

inline constexpr int CONVERT_ERROR_WRITE = 10;
// Old log files larger than this are not log files; they are refused.
inline constexpr size_t MAX_OLD_LOG_FILE_SIZE = 16u << 20;

// The log name given to an old file that the directory does not list: its
// file name with the extension's dot turned into a space ("LOGS.002" ->
// "LOGS 002"), at most 63 characters. The number becomes the numeric tail,
// so each such file gets a file of its own named after it (LOGS_02.KVL).
std::string unlistedLogName(const std::string& fileName);

// Writes a new log file in the working directory: the 88-byte head carrying
// longName, then the old file's bytes unchanged. The file name is derived
// from longName and reserved, so no existing file is overwritten. Reports
// its own failures; true when the new file was written whole.
bool convertOldLogFile(const std::string& fileName, const std::string& longName);
