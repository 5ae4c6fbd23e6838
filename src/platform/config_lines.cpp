// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/config_lines.h"

#include <cstring>

// Splits a settings file into its meaningful lines and gives parsers two tools for their text: a
// number reader that advances a position, and a caseless word test. The functions share no state.
std::vector<ConfigLine> meaningfulLines(const uint8_t* data, size_t size, size_t maxLines) {
    std::vector<ConfigLine> lines;
    size_t start = 0;
    int number = 0;
    while (start < size && lines.size() < maxLines) {
        size_t end = start;
        while (end < size && data[end] != '\n') ++end;
        std::string text(reinterpret_cast<const char*>(data + start), end - start);
        start = end + 1;
        // Skipped lines count too: in "; x", "", "COM" the last is number 3.
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.size() > CONFIG_LINE_MAX) text.resize(CONFIG_LINE_MAX);
        if (text.empty() || text[0] == ';') continue;
        lines.push_back({number, text});
    }
    return lines;
}

bool readDecimal(const std::string& text, size_t& pos, long& value) {
    size_t i = pos;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    long v = 0;
    // Further digits are consumed but no longer added, so v can't overflow and pos still ends
    // behind the number; "-3000000000" gives -2147483647.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (v < 100000000000L) v = v * 10 + (text[i] - '0');
    if (v > 2147483647L) v = 2147483647L;
    value = negative ? -v : v;
    pos = i;
    return true;
}

bool isWord(std::string text, const char* word) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    if (text.size() != std::strlen(word)) return false;
    // Clearing bit 0x20 turns 'o' (0x6F) into 'O' (0x4F); word must therefore hold capitals only.
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] & ~0x20) != word[i]) return false;
    return true;
}
