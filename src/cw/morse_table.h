// SPDX-License-Identifier: GPL-3.0-or-later
// The Morse code of the keyer: one entry for each character 0x2F '/' ...
// 0x5E '^'. A code is written least significant bit first, 1 for a dot,
// 1 1 for a dash and 0 between two elements; count is the number of bits
// (0: the character has no code and is skipped).
#pragma once
#include <cstdint>

inline constexpr int MORSE_FIRST = 0x2F;
inline constexpr int MORSE_LAST = 0x5E;
inline constexpr int MORSE_ENTRIES = MORSE_LAST - MORSE_FIRST + 1;  // 48

struct MorseCode {
    uint8_t count;
    uint16_t pattern;
};

extern const MorseCode morseTable[MORSE_ENTRIES];

// The entry of ch, or nullptr outside 0x2F ... 0x5E.
const MorseCode* morseCodeOf(uint8_t ch);
