// SPDX-License-Identifier: GPL-3.0-or-later
// The console (standard output before and after the text screen): code page
// 437 text written as UTF-8.
#pragma once

// Writes code page 437 text to standard output as UTF-8, flushed at once.
void consolePrint(const char* cp437Text);
// printf-style, the formatted text taken as code page 437.
void consolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A program without a text screen (the organisers' checker): the error box
// of the shared code writes its message on standard error after this context
// (UTF-8, such as the file being read) and waits for no key. nullptr: off.
void setConsoleErrorContext(const char* utf8Context);
const char* consoleErrorContext();
// Writes "context: message" and a line end on standard error, the code page
// 437 message as UTF-8.
void reportConsoleError(const char* cp437Message);
// Writes code page 437 text to standard error as UTF-8.
void consoleError(const char* cp437Text);
