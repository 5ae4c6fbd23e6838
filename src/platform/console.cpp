// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal.h"

// Converts code page 437 text to UTF-8 and sends it to standard output, to the open terminal or to
// standard error. The error context is kept here between calls for the code that reports errors
// without a screen.
void consolePrint(const char* text) {
    std::string utf8 = cp437ToUtf8(text);
    if (terminalIsOpen()) {
        // Raw mode does no output mapping: a line break needs its CR.
        std::string crlf;
        for (char c : utf8) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        // Text still buffered in stdout must come out before the direct write, or the order would
        // change.
        std::fflush(stdout);
        writeTerminal(crlf.data(), crlf.size());
        noteConsoleOutput();
        return;
    }
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

void consolePrintf(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 bytes plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    consolePrint(buffer);
}

namespace {
std::string errorContext;
// Tells an empty context, which is set, from none.
bool errorContextSet = false;
}  // namespace

void setConsoleErrorContext(const char* utf8Context) {
    errorContextSet = utf8Context != nullptr;
    errorContext = utf8Context ? utf8Context : "";
}

// The pointer holds only until the context is set again.
const char* consoleErrorContext() { return errorContextSet ? errorContext.c_str() : nullptr; }

void consoleError(const char* cp437Text) {
    std::string utf8 = cp437ToUtf8(cp437Text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

void reportConsoleError(const char* cp437Message) {
    std::string line = errorContext + ": " + cp437ToUtf8(cp437Message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
