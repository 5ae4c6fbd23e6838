// SPDX-License-Identifier: GPL-3.0-or-later
// One submitted log as the checker holds it: the station, where it came
// from, and its contacts as the scoring engine sees them (local log time,
// band in metres, the exchange), each with its UTC and local moment.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/qso_record.h"

enum LogSource { SOURCE_KARVELO = 0, SOURCE_CABRILLO = 1 };

struct CheckedContact {
    QsoRecord record;  // time = local minutes after midnight, flags 0
    int64_t utc;       // minutes since 1970-01-01 00:00 UTC
    int64_t local;     // the same moment in the contest's local time
    int line;          // Cabrillo: line in the file; KARVELO: position
};

struct CheckedLog {
    std::string path;       // as given on the command line (UTF-8)
    std::string station;    // the log's own call in capitals (ASCII)
    std::string ownCall;    // the own call as the scoring engine takes it (code page 437)
    std::string name;       // the operator's name, UTF-8
    std::string contestName;  // the contest the file names, UTF-8
    int source;
    std::vector<CheckedContact> contacts;  // in file order
};
