// SPDX-License-Identifier: GPL-3.0-or-later
// The checker's command line:
//   karvcheck -c CONTEST [-S RULEFILE] [-o DIR] [-t MINUTES] [-z HOURS] [-u]
//             [-s YYYY-MM-DDTHH:MM] PATH...
// and --help, --version. Each option takes its value as the next word or
// joined to its letter (-t5); "--" ends the options.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct CheckOptions {
    std::string contest;   // UTF-8, as typed
    std::string ruleFile;  // empty: the built-in contests
    std::string outputDir = "tarkistus";
    int windowMinutes = 3;
    bool zoneGiven = false;
    int zoneHours = 0;           // -z: hours to subtract from local times for UTC
    bool uniquesLoseCredit = false;
    bool startGiven = false;
    int64_t startLocal = 0;      // -s, local minutes since 1970
    std::vector<std::string> paths;
    bool showHelp = false;
    bool showVersion = false;
};

// Exit codes of the checker.
inline constexpr int CHECK_EXIT_OK = 0;
inline constexpr int CHECK_EXIT_FAILED = 1;  // unknown contest, missing path, no log, output not written
inline constexpr int CHECK_EXIT_USAGE = 2;   // the command line is wrong

// Parses argv[1..]. False with the reason (UTF-8) when the command line is
// wrong.
bool parseCheckOptions(int argc, char** argv, CheckOptions& out, std::string& error);
// The usage line and one line per option (UTF-8).
std::string checkHelpText();
