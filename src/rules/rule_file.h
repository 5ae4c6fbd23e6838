// SPDX-License-Identifier: GPL-3.0-or-later
// The rule file: 1 to 31 ContestRules records of 74 bytes, no header. Read
// once at start-up (created from the built-in contests when missing) and
// rewritten whenever a contest is added, changed or deleted.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/contest_rules.h"

inline constexpr int RULE_FILE_BUILTIN_BYTES = BUILTIN_CONTEST_COUNT * CONTEST_RULES_SIZE;  // 1184

// The file name of the rules option ("GENERAL" when none), with ".RUL" added
// when the name has no '.'.
void ruleFileName(const char* given, char* out, size_t outSize);

// The sixteen built-in records as a rule file.
void encodeBuiltinRuleFile(uint8_t out[RULE_FILE_BUILTIN_BYTES]);

// Decodes a rule file image into rows 0..30 of table and sets contestCount.
// Returns 0, or 31 (no whole record) / 32 (more than 31 records), leaving the
// table untouched then. Does not check the values.
int decodeRuleFile(const uint8_t* data, size_t size, RulesTable& table);

// Loads the rule file into gRules (remembering its name) and puts "<NULL>" in
// row 31. On failure prints the console message and returns the exit code
// (1 cannot create, 31, 32); 0 when loaded. Damaged values get a console
// message each and safe values.
int readRuleFile(const char* fileName);
// Start-up: readRuleFile, ending the program with its code on failure.
void loadRules(const char* fileName);

// Writes rows 0..contestCount-1 to the remembered file (atomically); reports
// failures in the error box. True when written.
bool saveRules();
