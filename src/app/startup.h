// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the command line, allocation, files, the first file prompt, then
// the main loop. Returns only for the exits that end before the screen.
#pragma once

int runKarvelo(int argc, char** argv);

// The sending speed the run starts with: the CW speed of the settings.
void setStartingCwSpeeds();
