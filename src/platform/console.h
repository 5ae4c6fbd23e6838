// SPDX-License-Identifier: GPL-3.0-or-later
// The console (standard output before and after the text screen): code page
// 437 text written as UTF-8.
#pragma once

// Writes code page 437 text to standard output as UTF-8, flushed at once.
void consolePrint(const char* cp437Text);
// printf-style, the formatted text taken as code page 437.
void consolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
