// SPDX-License-Identifier: GPL-3.0-or-later
// Formatted printing into video memory: "~" and a byte set the attribute of
// what follows, a line feed goes back to the starting column on the next row,
// "[" and "]" switch to and from the mark attribute in printMarked. Texts are
// at most 127 characters, formatted into a fixed 128-byte buffer.
#include <cstdarg>
#include <cstdio>

#include "ui/screen.h"

namespace {

constexpr int PRINT_BUFFER = 128;

// Formats into buffer; returns the length (0..127). The length, not a NUL,
// ends the text: "~%c" with attribute 0 puts a zero byte in the middle.
int formatText(char (&buffer)[PRINT_BUFFER], const char* format, va_list args) {
    int n = std::vsnprintf(buffer, PRINT_BUFFER, format, args);
    if (n < 0) n = 0;
    if (n > PRINT_BUFFER - 1) n = PRINT_BUFFER - 1;
    return n;
}

struct PrintEnd {
    int column;     // absolute column after the last cell written
    int lineFeeds;
    int lastLineCells;
};

// Walks text at absolute (x, y) with the current attribute starting at normalAttr.
PrintEnd walkText(int x, int y, const char* text, int length) {
    uint8_t attr = static_cast<uint8_t>(gScreen.normalAttr);
    PrintEnd end{x, 0, 0};
    int column = x;
    int row = y;
    for (int i = 0; i < length; ++i) {
        uint8_t ch = static_cast<uint8_t>(text[i]);
        if (ch == '~') {
            if (i + 1 < length) attr = static_cast<uint8_t>(text[++i]);
        } else if (ch == '\n') {
            ++row;
            ++end.lineFeeds;
            column = x;
            end.lastLineCells = 0;
        } else {
            putCell(column++, row, ch, attr);
            ++end.lastLineCells;
        }
    }
    end.column = column;
    return end;
}

// Region-relative print from 0; -1 stands for lastX or lastY.
void printInRegion(int x, int y, const char* text, int length) {
    ScreenState& g = gScreen;
    if (x == -1) x = g.lastX;
    if (y == -1) y = g.lastY;
    PrintEnd end = walkText(g.region.left - 1 + x, g.region.top - 1 + y, text, length);
    g.lastY = static_cast<int16_t>(y + end.lineFeeds);
    g.lastX = static_cast<int16_t>(x + end.lastLineCells);
}

}  // namespace

void printAt(int x, int y, const char* format, ...) {
    char buffer[PRINT_BUFFER];
    va_list args;
    va_start(args, format);
    int length = formatText(buffer, format, args);
    va_end(args);
    walkText(x, y, buffer, length);
}

void printIn(int x, int y, const char* format, ...) {
    char buffer[PRINT_BUFFER];
    va_list args;
    va_start(args, format);
    int length = formatText(buffer, format, args);
    va_end(args);
    printInRegion(x, y, buffer, length);
}

void printMarked(int x, int y, const char* format, ...) {
    char buffer[PRINT_BUFFER];
    va_list args;
    va_start(args, format);
    int length = formatText(buffer, format, args);
    va_end(args);

    // Each bracket becomes a two-byte attribute code; the result is cut at
    // 127 characters like any printed text (never inside a code).
    char marked[PRINT_BUFFER];
    int out = 0;
    for (int i = 0; i < length; ++i) {
        char ch = buffer[i];
        if (ch == '[' || ch == ']') {
            if (out + 2 > PRINT_BUFFER - 1) break;
            marked[out++] = '~';
            marked[out++] = static_cast<char>(ch == '[' ? gScreen.markAttr : gScreen.normalAttr);
        } else {
            if (out + 1 > PRINT_BUFFER - 1) break;
            marked[out++] = ch;
        }
    }
    marked[out] = 0;
    printInRegion(x, y, marked, out);
}

void printPlainAt(int x, int y, const char* text, uint8_t attr) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) putCell(x++, y, *p, attr);
}
