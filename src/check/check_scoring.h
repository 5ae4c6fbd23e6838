// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring a checked log with the program's own engine (rules/scoring.h),
// which works on the log store: the log's contacts are put into the store,
// the engine recounts, and its totals and flags are read back. One log at a
// time; nothing of the engine's logic is repeated here.
#pragma once
#include <cstdint>
#include <vector>

#include "check/checked_log.h"

struct LogScore {
    int qsos, dupes, mults, points;
    int64_t score;
    bool complete;  // false when the log had more contacts than the store holds
};

// Makes the contest the selected one and empties the store for the checker.
void startCheckScoring(int contestIndex);

// Scores the contacts whose keep[i] is non-zero (every contact when keep is
// empty). flags (when given) gets each contact's engine flags, 0 for one left
// out.
LogScore scoreCheckedLog(const CheckedLog& log, const std::vector<uint8_t>& keep, std::vector<uint8_t>* flags);

// Whether the engine finds the contact's received exchange incomplete
// (isUncertain under the selected contest).
bool exchangeIncomplete(const QsoRecord& record);
