// SPDX-License-Identifier: GPL-3.0-or-later
// The program's version, from the build (the project version in CMake), for
// the title screen, --version and the files that name their writer.
#pragma once

inline constexpr const char* PROGRAM_VERSION = KARVELO_VERSION;
