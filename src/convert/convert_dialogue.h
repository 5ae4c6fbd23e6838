// SPDX-License-Identifier: GPL-3.0-or-later
// KARVCONV's console dialogue: the menu per container and the questions per
// old log file, answered line by line.
#pragma once
#include <string>

inline constexpr const char* KARVCONV_VERSION = "1.1";

// Reads answer lines until one starts with a character of `accepted`
// (compared in upper case) and returns that character in upper case. Before
// each further read, `reprompt` is printed (nothing when null). At the end
// of input it returns `onEnd`, the harmless answer, and sets
// gConvert.inputEnded.
char readAnswer(const char* accepted, const char* reprompt, char onEnd);

// Goes through the old log files of one container; with askEach the
// operator is asked about each listed file. Unlisted files are always asked
// about. Counts failed conversions in gConvert.failedConversions.
void convertContainer(const std::string& name, bool askEach);

// 0 when every conversion asked for succeeded, else 1.
int converterExitStatus();

// The whole program over its command line; returns the exit status.
int runKarvconv(int argc, char** argv);
