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

// A call as the checker compares it: ASCII letters in capitals, no blanks
// around it.
std::string normalisedCall(const char* call);
