// SPDX-License-Identifier: GPL-3.0-or-later
// KARVCONV's command line: container names, and before them "--help" and
// "--version" (answered on the console, exit 0) and "--", which ends the
// options so that a container may have such a name.
#pragma once
#include <string>
#include <vector>

struct KarvconvCommandLine {
    std::vector<std::string> containers;  // as given (UTF-8); empty: LOGS
    bool showHelp;
    bool showVersion;
};

KarvconvCommandLine parseKarvconvCommandLine(int argc, char** argv);
// --help: the banner, the usage line and one line per argument.
void printKarvconvHelp();
// --version: "KARVCONV 1.1".
void printKarvconvVersion();
// The banner and the usage line every run starts with.
void printKarvconvBanner();
