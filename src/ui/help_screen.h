// The command list of Alt-H: a full-screen window listing the editor's keys.
#pragma once

inline constexpr int HELP_LINE_COUNT = 21;

// Each line's "~%c" pairs take attributes alternately: key name, then text.
extern const char* const HELP_LINES[HELP_LINE_COUNT];

// Shows the list until a key is pressed.
void showHelp();
