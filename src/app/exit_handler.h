// SPDX-License-Identifier: GPL-3.0-or-later
// Shut-down: what every exit after start-up runs, and the two ways out that
// the program itself takes (the quit commands and an end from outside).
#pragma once
#include <string>

// Registers the exit handler; startDirectory is where to return at exit
// (empty: no change of directory was made).
void registerExitHandler(const std::string& startDirectory);
// The quit commands: the exit handler deletes the FastSave file, then the
// process ends with code.
[[noreturn]] void quitProgram(int code);
// SIGHUP or SIGTERM: the log is written to the FastSave file, which is kept
// so that the next start offers it; the process ends with code 1.
[[noreturn]] void endFromOutside();
