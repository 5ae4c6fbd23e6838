// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII stand-ins of the code page 437 characters 128-255.
#include "platform/ascii_text.h"

namespace {

// Index = byte - 128; the glyph of each byte in the comment of its row.
const char* const ASCII_OF_HIGH[128] = {
    "C",  "u",  "e",  "a",  "a",   "a",   "a",  "c",   // 80 Ç ü é â ä à å ç
    "e",  "e",  "e",  "i",  "i",   "i",   "A",  "A",   // 88 ê ë è ï î ì Ä Å
    "E",  "ae", "AE", "o",  "o",   "o",   "u",  "u",   // 90 É æ Æ ô ö ò û ù
    "y",  "O",  "U",  "c",  "L",   "Y",   "Pt", "f",   // 98 ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "a",  "i",  "o",  "u",  "n",   "N",   "a",  "o",   // A0 á í ó ú ñ Ñ ª º
    "?",  "-",  "-",  "1/2", "1/4", "!",  "<<", ">>",  // A8 ¿ ⌐ ¬ ½ ¼ ¡ « »
    "?",  "?",  "?",  "?",  "?",   "?",   "?",  "?",   // B0 shades and box lines
    "?",  "?",  "?",  "?",  "?",   "?",   "?",  "?",   // B8
    "?",  "?",  "?",  "?",  "?",   "?",   "?",  "?",   // C0
    "?",  "?",  "?",  "?",  "?",   "?",   "?",  "?",   // C8
    "?",  "?",  "?",  "?",  "?",   "?",   "?",  "?",   // D0
    "?",  "?",  "?",  "?",  "?",   "?",   "?",  "?",   // D8
    "a",  "ss", "G",  "p",  "S",   "s",   "u",  "t",   // E0 α ß Γ π Σ σ µ τ
    "F",  "Th", "O",  "d",  "?",   "f",   "e",  "?",   // E8 Φ Θ Ω δ ∞ φ ε ∩
    "=",  "+-", ">=", "<=", "?",   "?",   "/",  "~",   // F0 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    "o",  ".",  ".",  "?",  "n",   "2",   "?",  " ",   // F8 ° ∙ · √ ⁿ ² ■ nbsp
};

}  // namespace

std::string asciiText(const char* cp437) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(cp437); *p; ++p) {
        if (*p >= 128) out += ASCII_OF_HIGH[*p - 128];
        else if (*p < 32 || *p == 127) out += ' ';
        else out += static_cast<char>(*p);
    }
    return out;
}
