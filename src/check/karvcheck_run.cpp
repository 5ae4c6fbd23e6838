// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the command line, the contest, the files named, the check
// and its files. Messages go to standard error in UTF-8; the summary to
// standard output.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "check/check_outputs.h"
#include "check/check_run.h"
#include "check/log_reader.h"
#include "model/contest_rules.h"
#include "model/program_version.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/plain_files.h"
#include "platform/time_zone.h"
#include "rules/rule_file.h"

namespace {
// KARVCHECK_TIMES set: how long each phase took, on standard error (make bench).
struct PhaseTimes {
    bool on = std::getenv("KARVCHECK_TIMES") != nullptr;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    void mark(const char* phase) {
        auto now = std::chrono::steady_clock::now();
        if (on)
            std::fprintf(stderr, "karvcheck: %s %.3f s\n", phase, std::chrono::duration<double>(now - last).count());
        last = now;
    }
};

void complain(const std::string& text) { std::fprintf(stderr, "karvcheck: %s\n", text.c_str()); }

// The contests of the rule file given, or the built-in ones.
bool loadContests(const CheckOptions& options) {
    resetRules();
    if (options.ruleFile.empty()) return true;
    std::string cp437Name = utf8ToCp437(options.ruleFile);
    char name[sizeof gRules.fileName];
    ruleFileName(cp437Name.c_str(), name, sizeof name);
    // A checker never creates a rule file: a name that does not exist is a mistake.
    if (!dosFileExists(name)) {
        complain("sääntötiedostoa "_utf8 + cp437ToUtf8(name) + " ei ole");
        return false;
    }
    return readRuleFile(cp437Name.c_str()) == 0;
}

int findContest(const CheckOptions& options) {
    const std::string wanted = utf8ToCp437(options.contest);
    int index = findContestByName(wanted.c_str());
    if (index >= 0) return index;
    // Any case means Ä and ä too ("OH-KEVÄTKILPAILU").
    for (int i = 0; i < gRules.contestCount; ++i)
        if (sameDosName(wanted, gRules.rows[i].name)) return i;
    complain("tuntematon kilpailu \"" + options.contest + "\"; kilpailut ovat:");
    for (int i = 0; i < gRules.contestCount; ++i)
        std::fprintf(stderr, "  %s\n", cp437ToUtf8(gRules.rows[i].name).c_str());
    return -1;
}

// Every file named: the files themselves and the plain files of each
// directory, in name order, each once.
bool collectFiles(const CheckOptions& options, std::vector<std::string>& files) {
    for (const std::string& path : options.paths) {
        PathKind kind = pathKind(path);
        if (kind == PATH_MISSING) {
            complain(path + ": polkua ei ole");
            return false;
        }
        if (kind == PATH_DIRECTORY) {
            if (!listRegularFiles(path, files)) {
                complain(path + ": hakemistoa ei voi lukea");
                return false;
            }
        } else {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    // One file under two paths ("lokit" and "./lokit", a file named beside
    // its directory) is read once, by the first of them.
    std::set<std::pair<uint64_t, uint64_t>> seen;
    std::vector<std::string> once;
    for (const std::string& file : files) {
        FileIdentity id{};
        if (fileIdentity(file, id) && !seen.insert({id.device, id.inode}).second) continue;
        once.push_back(file);
    }
    files.swap(once);
    return true;
}

void readLogs(CheckRun& run, const std::vector<std::string>& files) {
    ZoneRule zone{run.options.zoneGiven, run.options.zoneHours};
    for (const std::string& path : files) {
        CheckedLog log;
        std::vector<std::string> notes;
        std::string reason;
        setConsoleErrorContext(path.c_str());
        int status = readSubmittedLog(path, run.rules, zone, log, notes, reason);
        for (const std::string& note : notes) std::fprintf(stderr, "%s\n", note.c_str());
        if (status != READ_LOG) {
            std::fprintf(stderr, "%s: ohitetaan: %s\n", path.c_str(), reason.c_str());
            continue;
        }
        auto same = std::find_if(run.logs.begin(), run.logs.end(),
                                 [&](const CheckedLog& other) { return other.station == log.station; });
        if (same != run.logs.end()) {
            std::fprintf(stderr, "%s: ohitetaan: aseman %s loki on jo luettu tiedostosta %s\n", path.c_str(),
                         log.station.c_str(), same->path.c_str());
            continue;
        }
        run.logs.push_back(std::move(log));
    }
    setConsoleErrorContext("karvcheck");
}

// These contests keep Finnish local time: a machine left on UTC (a server, a
// container) and no -z would turn every KARVELO log three hours off and put
// every Cabrillo contact outside the periods, with no other sign of why.
void warnOfAZoneWithoutOffset(const CheckRun& run) {
    if (run.options.zoneGiven) return;
    for (const CheckedLog& log : run.logs) {
        if (log.contacts.empty()) continue;
        if (utcOffsetMinutesAtUtc(log.contacts.front().utc) != 0) return;
        complain("varoitus: koneen aikavyöhyke (TZ) on UTC, joten KARVELO-lokien ajat ja kilpailun jaksot "
                 "luetaan UTC-aikana; anna TZ=Europe/Helsinki tai -z TUNNIT"_utf8);
        return;
    }
}
}  // namespace

int runKarvcheck(int argc, char** argv) {
    CheckRun run;
    std::string error;
    if (!parseCheckOptions(argc, argv, run.options, error)) {
        complain(error);
        std::fprintf(stderr, "%s", checkHelpText().substr(0, checkHelpText().find("\n\n") + 1).c_str());
        return CHECK_EXIT_USAGE;
    }
    if (run.options.showHelp) {
        std::printf("%s", checkHelpText().c_str());
        return CHECK_EXIT_OK;
    }
    if (run.options.showVersion) {
        std::printf("KARVCHECK %s\n", PROGRAM_VERSION);
        return CHECK_EXIT_OK;
    }
    // Messages of the shared code go to standard error, never to a screen.
    setConsoleErrorContext("karvcheck");
    if (!loadContests(run.options)) return CHECK_EXIT_FAILED;
    int contest = findContest(run.options);
    if (contest < 0) return CHECK_EXIT_FAILED;
    run.rules = gRules.rows[contest];

    PhaseTimes times;
    std::vector<std::string> files;
    if (!collectFiles(run.options, files)) return CHECK_EXIT_FAILED;
    readLogs(run, files);
    times.mark("read");
    if (run.logs.empty()) {
        complain("yhtään luettavaa lokia ei löytynyt"_utf8);
        return CHECK_EXIT_FAILED;
    }
    warnOfAZoneWithoutOffset(run);
    checkLogs(run, contest);
    times.mark("check");
    if (!writeCheckFiles(run)) return CHECK_EXIT_FAILED;
    times.mark("write");
    std::printf("%s; tulokset hakemistossa %s\n", checkedCountsText(run).c_str(), run.options.outputDir.c_str());
    return CHECK_EXIT_OK;
}
