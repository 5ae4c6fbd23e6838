// SPDX-License-Identifier: GPL-3.0-or-later
// The command list of Alt-H: a full-screen window listing the editor's keys.
#pragma once

inline constexpr int HELP_LINE_COUNT = 22;

// Each line's "~%c" pairs take attributes alternately: key name, then text.
extern const char* const HELP_LINES[HELP_LINE_COUNT];

// Opens the window and prints the list (showHelp without the key and the
// closing, so the window can be looked at).
void drawHelpWindow();
// Shows the list until a key is pressed.
void showHelp();
