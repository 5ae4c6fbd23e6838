// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp437.h"

namespace {
// Lead byte carries the high bits, each following byte six more: U+00E4 gives 0xC3 (0xC0 | 3),
// then 0xA4 (0x80 | 0x24).
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

std::string cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() * 2);
    for (unsigned char c : cp437) {
        if (c < 0x80) out += static_cast<char>(c);
        else appendUtf8(out, CP437_TO_UNICODE[c]);
    }
    return out;
}

// Characters without a code page 437 byte (a negative result) are dropped, so the output can be
// shorter than the text. The loop relies on decodeUtf8At to move i forward.
std::string utf8ToCp437(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        int b = unicodeToCp437(decodeUtf8At(utf8, i));
        if (b >= 0) out += static_cast<char>(b);
    }
    return out;
}

std::string cp437GlyphUtf8(uint8_t ch) {
    std::string out;
    // Byte 0 is shown as a space, since a NUL would not fill a cell.
    appendUtf8(out, ch == 0 ? U' ' : CP437_TO_UNICODE[ch]);
    return out;
}
