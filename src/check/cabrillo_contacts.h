// SPDX-License-Identifier: GPL-3.0-or-later
// A Cabrillo QSO line turned into a contact of the checked contest: the band
// from the frequency, the UTC moment and its local time, and the sent and
// received fields read by the contest's message (report when present, then
// number, group), by the conventions of model/cabrillo_fields.h.
#pragma once
#include <string>

#include "check/cabrillo_reader.h"
#include "check/check_time.h"
#include "check/checked_log.h"
#include "model/contest_rules.h"

// A call as a log may name it: 3 to 10 capitals, digits and '/', a digit
// among them.
bool looksLikeCall(const std::string& text);

// False, with the reason in Finnish (UTF-8), when the line does not hold a
// contact of this contest.
bool cabrilloContact(const CabrilloQso& qso, const ContestRules& rules, const ZoneRule& zone,
                     CheckedContact& out, std::string& reason);
