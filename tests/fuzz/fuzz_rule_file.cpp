// SPDX-License-Identifier: GPL-3.0-or-later
// Random bytes as a rule file: decoding, the value checks and everything that
// then computes with the rules must never crash.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/contest_rules.h"
#include "rules/rule_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RulesTable table;
    std::memset(&table, 0, sizeof table);
    if (decodeRuleFile(data, size, table) != 0) return 0;
    if (table.contestCount < 1 || table.contestCount > MAX_CONTESTS) __builtin_trap();
    for (int i = 0; i < table.contestCount; ++i) {
        ContestRules& r = table.rows[i];
        const char* bad = nullptr;
        checkContestRules(r, &bad);
        if (std::memchr(r.name, 0, sizeof r.name) == nullptr) __builtin_trap();
        for (int t = 0; t < 1440; t += 7) {
            int p = periodOfUnder(r, t);
            if (p < 0 || p >= r.periodCount || p >= 8) __builtin_trap();
        }
        uint8_t again[CONTEST_RULES_SIZE];
        encodeContestRules(r, again);
    }
    return 0;
}
