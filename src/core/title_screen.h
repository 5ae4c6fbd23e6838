// The title screen under the first file prompt.
#pragma once

inline constexpr const char* PROGRAM_VERSION = "3.1";

void showTitleScreen();
