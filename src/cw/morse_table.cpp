// SPDX-License-Identifier: GPL-3.0-or-later
// International Morse code (ITU-R M.1677) of the keyer's characters, and the
// four national letters on the codes where the message layer puts them.
#include "cw/morse_table.h"

namespace {
// Dots and dashes of each character from 0x2F on; "" = no code.
constexpr const char* MORSE_TEXT[MORSE_ENTRIES] = {
    "-..-.",                                                  // '/'
    "-----", ".----", "..---", "...--", "....-",              // 0-4
    ".....", "-....", "--...", "---..", "----.",              // 5-9
    "", "",                                                   // ':' ';'
    "", "-...-", "", "..--..",                                // '<' '=' '>' '?'
    "",                                                       // '@'
    ".-", "-...", "-.-.", "-..", ".", "..-.", "--.", "....",  // A-H
    "..", ".---", "-.-", ".-..", "--", "-.", "---", ".--.",   // I-P
    "--.-", ".-.", "...", "-", "..-", "...-", ".--", "-..-",  // Q-X
    "-.--", "--..",                                           // Y Z
    ".-.-",                                                   // '[' = Ä
    "---.",                                                   // '\' = Ö
    ".--.-",                                                  // ']' = Å
    "..--",                                                   // '^' = Ü
};

constexpr MorseCode encode(const char* text) {
    MorseCode code{0, 0};
    for (int i = 0; text[i]; ++i) {
        if (i > 0) ++code.count;  // the 0 between two elements
        int bits = text[i] == '-' ? 2 : 1;
        for (int b = 0; b < bits; ++b) code.pattern = static_cast<uint16_t>(code.pattern | (1u << code.count++));
    }
    return code;
}

constexpr auto buildTable() {
    struct Table {
        MorseCode entry[MORSE_ENTRIES];
    } table{};
    for (int i = 0; i < MORSE_ENTRIES; ++i) table.entry[i] = encode(MORSE_TEXT[i]);
    return table;
}

constexpr auto BUILT = buildTable();
static_assert(BUILT.entry['E' - MORSE_FIRST].count == 1 && BUILT.entry['E' - MORSE_FIRST].pattern == 1);
static_assert(BUILT.entry['A' - MORSE_FIRST].count == 4 && BUILT.entry['A' - MORSE_FIRST].pattern == 13);
static_assert(BUILT.entry['0' - MORSE_FIRST].count == 14);
}  // namespace

const MorseCode morseTable[MORSE_ENTRIES] = {
#define E(i) BUILT.entry[i]
    E(0),  E(1),  E(2),  E(3),  E(4),  E(5),  E(6),  E(7),  E(8),  E(9),  E(10), E(11),
    E(12), E(13), E(14), E(15), E(16), E(17), E(18), E(19), E(20), E(21), E(22), E(23),
    E(24), E(25), E(26), E(27), E(28), E(29), E(30), E(31), E(32), E(33), E(34), E(35),
    E(36), E(37), E(38), E(39), E(40), E(41), E(42), E(43), E(44), E(45), E(46), E(47),
#undef E
};

const MorseCode* morseCodeOf(uint8_t ch) {
    if (ch < MORSE_FIRST || ch > MORSE_LAST) return nullptr;
    return &morseTable[ch - MORSE_FIRST];
}
