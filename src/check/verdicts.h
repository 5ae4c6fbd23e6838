// SPDX-License-Identifier: GPL-3.0-or-later
// The verdict of one checked contact, in the order they are tried: the first
// that applies is the contact's.
#pragma once
#include <cstdint>

enum Verdict : uint8_t {
    VERDICT_OUTSIDE = 0,   // outside the contest's periods (or on a band not of the contest)
    VERDICT_DUPE = 1,      // a repeat the rules do not count
    VERDICT_OK = 2,        // the other log holds it, exchange as sent
    VERDICT_EXCHANGE = 3,  // the other log holds it, number or group copied wrong
    VERDICT_BUSTED = 4,    // the call is wrong: a near-miss station's log holds it
    VERDICT_NIL = 5,       // the station sent a log, but it holds no such contact
    VERDICT_NOLOG = 6,     // the station sent no log; others worked it too
    VERDICT_UNIQUE = 7,    // the station sent no log, and no other log has it
};
inline constexpr int VERDICT_COUNT = 8;

// The word written for a verdict.
const char* verdictWord(int verdict);
// True when the contact loses its credit.
bool verdictLosesCredit(int verdict, bool uniquesLoseCredit);
