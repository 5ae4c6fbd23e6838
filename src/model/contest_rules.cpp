// SPDX-License-Identifier: GPL-3.0-or-later
// The rules table, the "<NULL>" pseudo-contest, the period function and the
// 74-byte rule record.
//
// OFFSET SIZE FIELD
//      0   32 name, NUL-terminated, NUL-padded
//     32    2 startHourOdd ... 72 2 band2: 21 little-endian i16 fields in
//             the order of ContestRules
#include "model/contest_rules.h"

#include <cstdint>
#include <cstring>

#include "platform/le_bytes.h"

// Holds the table of contests and turns a contest's rules into a fixed-size record and back.
// resetRules fills the shared gRules, which currentRules, periodOf and findContestByName then
// read. decodeContestRules copies values unchecked, so a record from a file needs
// checkContestRules next, which replaces bad values in place with those of newContestRules.
// Encoding and decoding walk the same field table, which keeps both directions in step.
RulesTable gRules;

namespace {
// The 21 numeric fields in record order; field k is at offset 32 + 2k.
int16_t ContestRules::* const NUMERIC_FIELDS[21] = {
    &ContestRules::startHourOdd,   &ContestRules::periodMinutes,
    &ContestRules::periodCount,    &ContestRules::groupType,
    &ContestRules::numberType,     &ContestRules::groupLength,
    &ContestRules::normalPoints,   &ContestRules::specialPoints,
    &ContestRules::messageContent, &ContestRules::sameStationAtPeriodChange,
    &ContestRules::extraOption,    &ContestRules::multiplierKind,
    &ContestRules::ownDistrictCounts, &ContestRules::specialDistrict,
    &ContestRules::scoreFormula,   &ContestRules::multPerBand,
    &ContestRules::multPerPeriod,  &ContestRules::uncertainCountsAsMult,
    &ContestRules::pointsPerMult,  &ContestRules::band1,
    &ContestRules::band2,
};

// Only ASCII a-z is folded: a code page 437 letter such as 0x84 has to match exactly.
unsigned char upperAz(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// Values that other parts use as divisors, table indexes or bit fields; a
// value read from a file outside these limits is replaced by the default of
// a new contest. Names are the program's Finnish words for the fields.
struct RuleLimit {
    int16_t ContestRules::* field;
    int16_t low, high;
    const char* label;
};

// The order here decides which label checkContestRules reports first. messageContent,
// pointsPerMult, band1 and band2 have no row and pass through unchecked.
const RuleLimit RULE_LIMITS[] = {
    {&ContestRules::startHourOdd, 0, 1, "alkutunti"},
    {&ContestRules::periodMinutes, 1, INT16_MAX, "jakson pituus"},
    {&ContestRules::periodCount, 1, 8, "jaksojen m\x84\x84r\x84"},
    {&ContestRules::groupType, 0, 2, "ryhm\x84n tyyppi"},
    {&ContestRules::numberType, 0, 2, "numeron tyyppi"},
    {&ContestRules::groupLength, 0, 5, "ryhm\x84n pituus"},
    {&ContestRules::normalPoints, 0, 15, "pisteet"},
    {&ContestRules::specialPoints, 0, 15, "erikoispisteet"},
    {&ContestRules::sameStationAtPeriodChange, 0, 1, "sama asema jakson vaihtuessa"},
    {&ContestRules::extraOption, 0, 5, "extra-optio"},
    {&ContestRules::multiplierKind, 0, 5, "kertoimet"},
    {&ContestRules::ownDistrictCounts, 0, 1, "oma piiri"},
    {&ContestRules::specialDistrict, 0, 9, "erikoispiiri"},
    {&ContestRules::scoreFormula, 0, 1, "lopputulos"},
    {&ContestRules::multPerBand, 0, 1, "kertoimet bandeittain"},
    {&ContestRules::multPerPeriod, 0, 1, "kertoimet jaksoittain"},
    {&ContestRules::uncertainCountsAsMult, 0, 1, "ep\x84varma kerroin"},
};
}  // namespace

// With periodCount 1 every time falls in period 0, whatever periodMinutes says.
ContestRules nullContestRules() {
    ContestRules r;
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.name, "<NULL>");
    r.startHourOdd = 0;
    r.periodMinutes = 120;
    r.periodCount = 1;
    r.groupType = 2;
    r.numberType = 0;
    r.groupLength = 5;
    r.normalPoints = 1;
    r.specialPoints = 0;
    r.messageContent = 3;
    r.sameStationAtPeriodChange = 1;
    r.extraOption = 0;
    r.multiplierKind = 0;
    r.ownDistrictCounts = 1;
    return r;  // specialDistrict .. band2 stay 0: "<NULL>" is never scored
}

// checkContestRules takes its replacements from here, so each value, including the fields left at
// 0, must stay inside RULE_LIMITS.
ContestRules newContestRules() {
    ContestRules r;
    std::memset(&r, 0, sizeof r);
    r.periodMinutes = 10;
    r.periodCount = 1;
    r.groupLength = 5;
    r.normalPoints = 1;
    r.messageContent = 3;
    r.sameStationAtPeriodChange = 1;
    r.ownDistrictCounts = 1;
    r.multPerBand = 1;
    r.multPerPeriod = 1;
    r.uncertainCountsAsMult = 1;
    r.band1 = 80;
    return r;
}

void resetRules() {
    std::memset(&gRules, 0, sizeof gRules);
    for (int i = 0; i < BUILTIN_CONTEST_COUNT; ++i) gRules.rows[i] = BUILTIN_CONTESTS[i];
    gRules.rows[NULL_CONTEST_INDEX] = nullContestRules();
    // Rows 16 to 30 stay zeroed and the count leaves out row 31, so a search by name does not find
    // "<NULL>".
    gRules.contestCount = BUILTIN_CONTEST_COUNT;
    gRules.selectedContest = -1;
    std::strcpy(gRules.fileName, "GENERAL.RUL");
}

const ContestRules& currentRules() {
    int s = gRules.selectedContest;
    // Both -1 and an index past the table end up at row 31, so callers always get a valid row.
    if (s < 0 || s > NULL_CONTEST_INDEX) s = NULL_CONTEST_INDEX;
    return gRules.rows[s];
}

int periodOfUnder(const ContestRules& rules, int time) {
    // A zero divisor can only come from damaged rules; everything is period 0.
    if (rules.periodMinutes <= 0 || rules.periodCount <= 0) return 0;
    uint16_t t = static_cast<uint16_t>(static_cast<uint16_t>(time) -
                                       static_cast<uint16_t>(60 * rules.startHourOdd));
    // With startHourOdd 1, 60-minute periods and a count of 2, time 130 becomes 70, 70 / 60 is 1,
    // and the result is period 1; time 190 gives 130 / 60 = 2, back to period 0.
    uint16_t period = static_cast<uint16_t>(t / static_cast<uint16_t>(rules.periodMinutes));
    return period % static_cast<uint16_t>(rules.periodCount);
}

int periodOf(int time) { return periodOfUnder(currentRules(), time); }

int findContestByName(const char* text) {
    for (int i = 0; i < gRules.contestCount && i < MAX_CONTESTS; ++i) {
        const unsigned char* a = reinterpret_cast<const unsigned char*>(gRules.rows[i].name);
        const unsigned char* b = reinterpret_cast<const unsigned char*>(text);
        int k = 0;
        while (k < 32 && a[k] && upperAz(a[k]) == upperAz(b[k])) ++k;
        // k == 32 is tested first because a[32] would lie outside the name. A shorter text stops
        // the loop at its own NUL, so it is not read further and a mere prefix does not match.
        if (k == 32 || (a[k] == 0 && b[k] == 0)) return i;
    }
    return -1;
}

void encodeContestRules(const ContestRules& rules, uint8_t out[CONTEST_RULES_SIZE]) {
    int i = 0;
    // Stopping at 31 characters leaves at least one zero byte, so a written name is always
    // terminated.
    for (; i < 31 && rules.name[i]; ++i) out[i] = static_cast<uint8_t>(rules.name[i]);
    for (; i < 32; ++i) out[i] = 0;
    for (int k = 0; k < 21; ++k) putI16(out + 32 + 2 * k, rules.*NUMERIC_FIELDS[k]);
}

ContestRules decodeContestRules(const uint8_t in[CONTEST_RULES_SIZE]) {
    ContestRules r;
    std::memset(&r, 0, sizeof r);
    // All 32 bytes are taken as they are, so the name may lack its NUL until checkContestRules has
    // run.
    for (int i = 0; i < 32; ++i) r.name[i] = static_cast<char>(in[i]);
    for (int k = 0; k < 21; ++k) r.*NUMERIC_FIELDS[k] = getI16(in + 32 + 2 * k);
    return r;
}

int checkContestRules(ContestRules& rules, const char** firstBad) {
    int fixed = 0;
    if (std::memchr(rules.name, 0, sizeof rules.name) == nullptr) {
        rules.name[sizeof rules.name - 1] = 0;  // keep the 31 characters
        if (firstBad) *firstBad = "nimi";
        ++fixed;
    }
    const ContestRules defaults = newContestRules();
    for (const RuleLimit& limit : RULE_LIMITS) {
        int16_t& value = rules.*limit.field;
        if (value < limit.low || value > limit.high) {
            // fixed is still 0 only at the first replacement, so a bad name or an earlier field
            // keeps its place in firstBad.
            if (firstBad && fixed == 0) *firstBad = limit.label;
            value = defaults.*limit.field;
            ++fixed;
        }
    }
    return fixed;
}
