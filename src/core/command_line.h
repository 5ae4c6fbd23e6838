// The command line: -S rule file, -D views disabled, -M monochrome, and a
// working directory. The switch character is '-' ('/' would clash with
// absolute directory names); "--" ends the options.
#pragma once
#include <string>

struct CommandLine {
    std::string ruleFileName;  // empty: the default rule file
    bool viewsDisabled;
    bool monochrome;
    std::string directory;     // empty: stay where started
};

inline constexpr int EXIT_USAGE = 200;

// Parses argv[1..]; false when the usage text must be shown (unknown letter,
// -S without a name).
bool parseCommandLine(int argc, char** argv, CommandLine& out);
// Prints the usage text on the console.
void printUsage();
