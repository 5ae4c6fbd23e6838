// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's program-wide state: tallies, totals, the multiplier list and
// the recount's same-call links.
#include <cstring>

#include "rules/scoring.h"

ScoringState gScoring;

void resetScoring() { std::memset(&gScoring, 0, sizeof gScoring); }
