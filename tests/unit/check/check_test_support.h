// SPDX-License-Identifier: GPL-3.0-or-later
// Small checked logs built in memory for the checker's tests: contacts of
// the contest "Viitosten Syysottelu" (serial number and group) at UTC minutes
// of 12.9.2026 and local time three hours ahead.
#pragma once
#include <cstring>
#include <string>

#include "check/check_run.h"
#include "check/check_time.h"
#include "model/contest_rules.h"

inline constexpr int TEST_CONTEST = 2;  // Viitosten Syysottelu
inline const int64_t TEST_DAY = minutesOfCivil(2026, 9, 12, 0);

// A station's group: five letters of its call.
inline std::string groupOf(const char* call) { return std::string(call).substr(1, 5); }

// A contact of own's log at hh:mm UTC: the call, the band, the numbers sent
// and received, and the groups (each station sends its own, groupOf).
inline CheckedContact testContact(const char* own, int hour, int minute, const char* call, int band, int numberSent,
                                  int numberRcvd) {
    std::string sent = groupOf(own), rcvd = groupOf(call);
    const char* groupSent = sent.c_str();
    const char* groupRcvd = rcvd.c_str();
    CheckedContact c{};
    QsoRecord& r = c.record;
    std::memset(&r, 0, sizeof r);
    std::strncpy(r.call, call, sizeof r.call - 1);
    r.band = static_cast<int16_t>(band);
    r.rstSent = r.rstRcvd = 599;
    r.numberSent = static_cast<int16_t>(numberSent);
    r.numberRcvd = static_cast<int16_t>(numberRcvd);
    std::memcpy(r.groupSent, groupSent, std::strlen(groupSent) < 5 ? std::strlen(groupSent) : 5);
    std::memcpy(r.groupRcvd, groupRcvd, std::strlen(groupRcvd) < 5 ? std::strlen(groupRcvd) : 5);
    r.mark = ' ';
    c.utc = TEST_DAY + hour * 60 + minute;
    c.local = c.utc + 180;
    r.time = static_cast<uint16_t>(c.local % (24 * 60));
    return c;
}

inline CheckedLog testLog(const char* station) {
    CheckedLog log;
    log.station = station;
    log.ownCall = station;
    log.path = std::string(station) + ".log";
    log.source = SOURCE_CABRILLO;
    return log;
}

inline CheckRun testRun() {
    resetRules();
    CheckRun run;
    run.rules = gRules.rows[TEST_CONTEST];
    return run;
}
