// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: -S rule file, -D views disabled, -M monochrome, and a
// working directory. The switch character is '-' ('/' would clash with
// absolute directory names); "--" ends the options; "--help" and "--version"
// answer on the console.
#pragma once
#include <string>

struct CommandLine {
    std::string ruleFileName;  // empty: the default rule file
    bool viewsDisabled;
    bool monochrome;
    std::string directory;     // empty: stay where started
    bool showHelp;             // --help: the usage text and the options, exit 0
    bool showVersion;          // --version: the program and its version, exit 0
};

inline constexpr int EXIT_USAGE = 200;

// Parses argv[1..]; false when the usage text must be shown (unknown letter,
// -S without a name).
bool parseCommandLine(int argc, char** argv, CommandLine& out);
// Prints the usage text on the console.
void printUsage();
// --help: the usage text and one line per option.
void printHelp();
// --version: "KARVELO 3.1".
void printVersion();
