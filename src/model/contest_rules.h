// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of one contest, the table of all contests (row 31 is "<NULL>"),
// the built-in contests and the period function.
//
// Rule record, 74 bytes: name char[32], then 21 little-endian i16 fields in
// the order of the struct below.
#pragma once
#include <cstdint>

inline constexpr int CONTEST_RULES_SIZE = 74;
inline constexpr int MAX_CONTESTS = 31;
inline constexpr int NULL_CONTEST_INDEX = 31;
inline constexpr int BUILTIN_CONTEST_COUNT = 16;

// What a contest's message holds (messageContent): bit 0 the number, bit 1
// the group.
inline constexpr int MESSAGE_NUMBER = 1;
inline constexpr int MESSAGE_GROUP = 2;

struct ContestRules {
    char name[32];
    int16_t startHourOdd;
    int16_t periodMinutes;
    int16_t periodCount;
    int16_t groupType;
    int16_t numberType;
    int16_t groupLength;
    int16_t normalPoints;
    int16_t specialPoints;
    int16_t messageContent;
    int16_t sameStationAtPeriodChange;
    int16_t extraOption;
    int16_t multiplierKind;
    int16_t ownDistrictCounts;
    int16_t specialDistrict;
    int16_t scoreFormula;
    int16_t multPerBand;
    int16_t multPerPeriod;
    int16_t uncertainCountsAsMult;
    int16_t pointsPerMult;
    int16_t band1;
    int16_t band2;
};

struct RulesTable {
    ContestRules rows[32];
    int16_t contestCount;
    int16_t selectedContest;  // -1 none yet, 0..30, 31 "<NULL>"
    char fileName[256];       // the rule file, remembered for every save
};

extern RulesTable gRules;

extern const ContestRules BUILTIN_CONTESTS[BUILTIN_CONTEST_COUNT];

// Table with the built-in contests, "<NULL>" in row 31, nothing selected (tests).
void resetRules();
// The selected row; "<NULL>" while nothing is selected.
const ContestRules& currentRules();
ContestRules nullContestRules();
// The values a new contest starts from in the rules editor; also the safe
// values that replace damaged ones read from a rule file.
ContestRules newContestRules();
// Period of a time (minutes after midnight) under the selected contest.
int periodOf(int time);
int periodOfUnder(const ContestRules& rules, int time);
// First of rows 0..contestCount-1 whose name equals text ignoring a-z case; -1 none.
int findContestByName(const char* text);

void encodeContestRules(const ContestRules& rules, uint8_t out[CONTEST_RULES_SIZE]);
ContestRules decodeContestRules(const uint8_t in[CONTEST_RULES_SIZE]);
// Checks a record read from a file: a name without its terminator is cut to
// 31 characters, and values that would be divisors, table indexes or point
// bits out of their limits get the new-contest values. Returns how many were
// replaced; firstBad (when given) names the first one in Finnish.
int checkContestRules(ContestRules& rules, const char** firstBad);
