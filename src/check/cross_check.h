// SPDX-License-Identifier: GPL-3.0-or-later
// The cross-check of every contact against the other station's log.
//
// Each log's contacts are indexed by band and time, and by band, call and
// time, and every call is an integer, so each contact looks only at the
// other log's contacts on its band within the window: time grows with the
// number of contacts, never with their pairs. First each log's clock offset is estimated, as the median of
// its differences from the logs it matches (a wider window); then contacts
// are paired one to one, the closest in corrected time first, pairs where
// both calls are right before those where one is a near miss.
#pragma once
#include <cstdint>
#include <vector>

#include "check/checked_log.h"
#include "model/contest_rules.h"

// Largest clock error matched: a log off by this many minutes in all.
inline constexpr int CLOCK_ERROR_LIMIT_MINUTES = 10;
// Fewest matches from which a clock offset is taken.
inline constexpr int OFFSET_MIN_SAMPLES = 3;

struct ContactCheck {
    uint8_t verdict;
    bool incomplete;     // the received exchange is incomplete (uncertain to the scoring)
    bool dupeConfirmed;  // a dupe that the other log holds too
    int32_t otherLog;    // the matched log, -1 none
    int32_t otherContact;  // its contact, -1 none
};

struct LogCheck {
    std::vector<ContactCheck> contacts;
    int clockOffset;  // minutes the log's clock was ahead
    int offsetSamples;
};

struct CrossCheckInput {
    const std::vector<CheckedLog>* logs;
    // Per log and contact: VERDICT_OUTSIDE (a band not of the contest) or
    // VERDICT_DUPE when decided before the cross-check, else VERDICT_OK.
    const std::vector<std::vector<uint8_t>>* decided;
    const ContestRules* rules;
    int windowMinutes;
    // The contest's time in local minutes, [start, end); a contact outside it
    // by its corrected clock is OUTSIDE. Without it nothing is outside in time.
    bool timeLimited;
    int64_t start, end;
};

// The verdict of every contact of every log, and each log's clock offset.
// The station of a call is the first log (in the order given) with that call.
void crossCheck(const CrossCheckInput& in, std::vector<LogCheck>& out);

// One character different, or one added or missing.
bool isNearMiss(const std::string& a, const std::string& b);
