// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one submitted file, recognised by its content: a KARVELO log file
// (read by the log file's own decoder) or a Cabrillo 2.0 / 3.0 log.
#pragma once
#include <string>
#include <vector>

#include "check/check_time.h"
#include "check/checked_log.h"
#include "model/contest_rules.h"

enum ReadStatus { READ_LOG = 0, READ_NOT_LOG = 1, READ_DAMAGED = 2 };

// Largest file read; a longer one is no log of these contests.
inline constexpr size_t MAX_LOG_FILE_BYTES = 16u << 20;

// Reads path into out. READ_LOG: out holds the log; every damaged QSO line
// and every warning is in notes ("path:line: reason", UTF-8). Otherwise
// reason says why the file is skipped.
int readSubmittedLog(const std::string& path, const ContestRules& rules, const ZoneRule& zone, CheckedLog& out,
                     std::vector<std::string>& notes, std::string& reason);

// Text of a file that should be UTF-8: bytes that are not valid UTF-8 are
// taken as Latin-1 (as older loggers write them), and control characters
// become blanks, so every output file stays UTF-8.
std::string textAsUtf8(const std::string& bytes);

// A call as the checker compares it: ASCII letters in capitals, no blanks
// around it.
std::string normalisedCall(const char* call);
