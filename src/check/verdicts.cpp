// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/verdicts.h"

namespace {
// Gives verdicts their report words and decides which lose credit; WORDS is indexed by Verdict
// value, so its order must follow the enum.
const char* const WORDS[VERDICT_COUNT] = {"OUTSIDE", "DUPE", "OK", "EXCHANGE", "BUSTED", "NIL", "NOLOG", "UNIQUE"};
}

const char* verdictWord(int verdict) { return verdict >= 0 && verdict < VERDICT_COUNT ? WORDS[verdict] : "?"; }

bool verdictLosesCredit(int verdict, bool uniquesLoseCredit) {
    switch (verdict) {
        case VERDICT_OUTSIDE:
        case VERDICT_EXCHANGE:
        case VERDICT_BUSTED:
        case VERDICT_NIL: return true;
        case VERDICT_UNIQUE: return uniquesLoseCredit;
        // DUPE, OK and NOLOG end here, as does a number outside the enum.
        default: return false;
    }
}
