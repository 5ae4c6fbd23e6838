// SPDX-License-Identifier: GPL-3.0-or-later
// The small text settings files beside the config file (KARVELO.RAD,
// KARVELO.VOI): lines that begin with ';' and empty lines are skipped, the
// others count by their position; a line is read with at most 126
// characters, its CR LF removed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t CONFIG_LINE_MAX = 126;

struct ConfigLine {
    int number;  // the physical line in the file, from 1 (for messages)
    std::string text;
};

// The first at most maxLines meaningful lines of the file's bytes.
std::vector<ConfigLine> meaningfulLines(const uint8_t* data, size_t size, size_t maxLines);
// A decimal number as "%d" reads it: blanks, a sign, digits. Values past the
// int range saturate. False when no digit is there; pos moves past it.
bool readDecimal(const std::string& text, size_t& pos, long& value);
// The text without trailing blanks equals word (an upper-case ASCII word)
// in any case.
bool isWord(std::string text, const char* word);
