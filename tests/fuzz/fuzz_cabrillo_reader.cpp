// SPDX-License-Identifier: GPL-3.0-or-later
// Random bytes as a submitted Cabrillo log: reading it and turning every QSO
// line into a contact of three contests (number and group, number only,
// group only) must never crash, and what is accepted must be usable.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "check/cabrillo_contacts.h"
#include "check/cabrillo_reader.h"
#include "model/contest_rules.h"

namespace {
bool terminated(const char* text, size_t width) { return std::memchr(text, 0, width) != nullptr; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CabrilloLog log;
    if (!readCabrillo(data, size, log)) return 0;
    for (const CabrilloProblem& p : log.problems)
        if (p.line < 1 || p.reason.empty()) __builtin_trap();
    const ZoneRule zone{true, 3};
    for (int contest : {2, 0, 14}) {
        const ContestRules& rules = BUILTIN_CONTESTS[contest];
        for (const CabrilloQso& q : log.qsos) {
            if (q.line < 1 || q.sent.size() != q.received.size()) __builtin_trap();
            CheckedContact c;
            std::string reason;
            if (!cabrilloContact(q, rules, zone, c, reason)) {
                if (reason.empty()) __builtin_trap();
                continue;
            }
            const QsoRecord& r = c.record;
            if (!terminated(r.call, 11) || !terminated(r.groupSent, 6) || !terminated(r.groupRcvd, 6)) __builtin_trap();
            if (r.time >= 24 * 60 || r.band == 0) __builtin_trap();
            if (c.local - c.utc != 3 * 60) __builtin_trap();
        }
    }
    return 0;
}
