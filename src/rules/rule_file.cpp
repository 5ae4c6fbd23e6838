// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the rule file at start-up. Failures here come before the text
// screen, so they go to the console and end the program.
#include "rules/rule_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"

void ruleFileName(const char* given, char* out, size_t outSize) {
    const char* name = (given && *given) ? given : "GENERAL";
    // Only the last path component decides: "../omat" has no extension yet.
    const char* base = std::strrchr(name, '/');
    base = base ? base + 1 : name;
    std::snprintf(out, outSize, "%s%s", name, std::strchr(base, '.') ? "" : ".RUL");
}

void encodeBuiltinRuleFile(uint8_t out[RULE_FILE_BUILTIN_BYTES]) {
    for (int i = 0; i < BUILTIN_CONTEST_COUNT; ++i)
        encodeContestRules(BUILTIN_CONTESTS[i], out + i * CONTEST_RULES_SIZE);
}

int decodeRuleFile(const uint8_t* data, size_t size, RulesTable& table) {
    size_t records = size / CONTEST_RULES_SIZE;
    if (records == 0) return 31;
    if (size > static_cast<size_t>(MAX_CONTESTS) * CONTEST_RULES_SIZE) return 32;
    for (size_t i = 0; i < records; ++i)
        table.rows[i] = decodeContestRules(data + i * CONTEST_RULES_SIZE);
    table.contestCount = static_cast<int16_t>(records);
    return 0;
}

int readRuleFile(const char* fileName) {
    char name[sizeof gRules.fileName];
    ruleFileName(fileName, name, sizeof name);

    // One byte past the largest valid file is enough to tell error 32.
    const size_t limit = static_cast<size_t>(MAX_CONTESTS) * CONTEST_RULES_SIZE + 1;
    std::vector<uint8_t> bytes;
    if (!readWholeFile(name, bytes, limit)) {
        // A file that exists but cannot be read is not replaced: it may hold
        // the operator's own contests.
        uint8_t builtin[RULE_FILE_BUILTIN_BYTES];
        encodeBuiltinRuleFile(builtin);
        if (dosFileExists(name) || writeFileAtomic(name, builtin, sizeof builtin) != 0) {
            consolePrint("Sääntötiedoston luonti ei onnistu!\n"_cp);
            return 1;
        }
        bytes.assign(builtin, builtin + sizeof builtin);
    }

    RulesTable loaded = gRules;
    int status = decodeRuleFile(bytes.data(), bytes.size(), loaded);
    if (status == 31) {
        consolePrint("\aSääntötiedosto on viallinen! (virhe nro 31)\n"_cp);
        return 31;
    }
    if (status == 32) {
        consolePrint("\aSääntötiedosto on viallinen! (virhe nro 32)\n"_cp);
        return 32;
    }
    for (int i = 0; i < loaded.contestCount; ++i) {
        const char* bad = "";
        if (checkContestRules(loaded.rows[i], &bad) > 0)
            consolePrintf("Sääntötiedostossa on virheellinen arvo (%s) kilpailussa \"%s\";\n"
                          "käytetään oletusarvoa.\n"_cp,
                          bad, loaded.rows[i].name);
    }
    loaded.rows[NULL_CONTEST_INDEX] = nullContestRules();
    std::snprintf(loaded.fileName, sizeof loaded.fileName, "%s", name);
    gRules = loaded;
    return 0;
}

void loadRules(const char* fileName) {
    int status = readRuleFile(fileName);
    if (status != 0) std::exit(status);
}
