// SPDX-License-Identifier: GPL-3.0-or-later
// Key decoder: terminal bytes -> key codes. Works on a byte buffer only (no
// terminal, no clock), so tests feed it sequences and times directly.
//
// Order of decisions for the byte at the front of the buffer:
//   ESC        an escape sequence (raw table, then the CSI table), ESC + letter
//              (Alt), ESC + F-key sequence (Alt-F), or a lone ESC after the wait
//   0x80-0xFF  UTF-8 first; only bytes that are not valid UTF-8 are 8-bit
//              meta (Alt-letters)
//   below 0x80 the character itself (DEL and BS = Backspace, CR and LF = Enter)
#include "platform/key_decoder.h"

#include <cstring>

#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace {
// Sequences matched byte for byte: SS3 forms (xterm cursor and keypad
// application mode, VT220 F1-F4) and the Linux console's F1-F5.
struct RawKey {
    const char* bytes;
    int key;
};
constexpr RawKey RAW_KEYS[] = {
    {"\x1bOP", KEY_F1},     {"\x1bOQ", KEY_F1 + 1},  {"\x1bOR", KEY_F1 + 2},
    {"\x1bOS", KEY_F1 + 3}, {"\x1bOA", KEY_UP},      {"\x1bOB", KEY_DOWN},
    {"\x1bOC", KEY_RIGHT},  {"\x1bOD", KEY_LEFT},    {"\x1bOH", KEY_HOME},
    {"\x1bOF", KEY_END},    {"\x1bOM", KEY_ENTER},  // keypad Enter
    {"\x1b[[A", KEY_F1},    {"\x1b[[B", KEY_F1 + 1}, {"\x1b[[C", KEY_F1 + 2},
    {"\x1b[[D", KEY_F1 + 3}, {"\x1b[[E", KEY_F1 + 4},
};

// xterm CSI forms "ESC [ number ; modifier final": the number (1 when the
// sequence has none, as in ESC [ A) and the final byte name the key, the
// modifier parameter (1 or absent plain, 2 Shift, 3 Alt, 5 Ctrl) picks the
// column. 0 = no DOS code: the sequence is dropped.
struct CsiKey {
    int number;
    char final;
    int plain, shift, alt, ctrl;
};
constexpr CsiKey CSI_KEYS[] = {
    {1, 'A', KEY_UP, KEY_UP, KEY_ALT_UP, KEY_CTRL_UP},
    {1, 'B', KEY_DOWN, KEY_DOWN, KEY_ALT_DOWN, KEY_CTRL_DOWN},
    {1, 'C', KEY_RIGHT, KEY_RIGHT, KEY_ALT_RIGHT, KEY_CTRL_RIGHT},
    {1, 'D', KEY_LEFT, KEY_LEFT, KEY_ALT_LEFT, KEY_CTRL_LEFT},
    {1, 'H', KEY_HOME, KEY_HOME, KEY_ALT_HOME, KEY_CTRL_HOME},
    {1, 'F', KEY_END, KEY_END, KEY_ALT_END, KEY_CTRL_END},
    {1, 'P', KEY_F1, KEY_SHIFT_F1, KEY_ALT_F1, KEY_CTRL_F1},
    {1, 'Q', KEY_F1 + 1, KEY_SHIFT_F1 + 1, KEY_ALT_F1 + 1, KEY_CTRL_F1 + 1},
    {1, 'R', KEY_F1 + 2, KEY_SHIFT_F1 + 2, KEY_ALT_F1 + 2, KEY_CTRL_F1 + 2},
    {1, 'S', KEY_F1 + 3, KEY_SHIFT_F1 + 3, KEY_ALT_F1 + 3, KEY_CTRL_F1 + 3},
    {1, 'Z', KEY_SHIFT_TAB, KEY_SHIFT_TAB, 0, 0},
    {1, '~', KEY_HOME, KEY_HOME, KEY_ALT_HOME, KEY_CTRL_HOME},  // VT220 Find, tmux Home
    {2, '~', KEY_INS, KEY_INS, KEY_ALT_INS, KEY_CTRL_INS},
    {3, '~', KEY_DEL, KEY_DEL, KEY_ALT_DEL, KEY_CTRL_DEL},
    {4, '~', KEY_END, KEY_END, KEY_ALT_END, KEY_CTRL_END},  // VT220 Select, tmux End
    {5, '~', KEY_PGUP, KEY_PGUP, KEY_ALT_PGUP, KEY_CTRL_PGUP},
    {6, '~', KEY_PGDN, KEY_PGDN, KEY_ALT_PGDN, KEY_CTRL_PGDN},
    {7, '~', KEY_HOME, KEY_HOME, KEY_ALT_HOME, KEY_CTRL_HOME},  // rxvt
    {8, '~', KEY_END, KEY_END, KEY_ALT_END, KEY_CTRL_END},      // rxvt
    {11, '~', KEY_F1, KEY_SHIFT_F1, KEY_ALT_F1, KEY_CTRL_F1},
    {12, '~', KEY_F1 + 1, KEY_SHIFT_F1 + 1, KEY_ALT_F1 + 1, KEY_CTRL_F1 + 1},
    {13, '~', KEY_F1 + 2, KEY_SHIFT_F1 + 2, KEY_ALT_F1 + 2, KEY_CTRL_F1 + 2},
    {14, '~', KEY_F1 + 3, KEY_SHIFT_F1 + 3, KEY_ALT_F1 + 3, KEY_CTRL_F1 + 3},
    {15, '~', KEY_F1 + 4, KEY_SHIFT_F1 + 4, KEY_ALT_F1 + 4, KEY_CTRL_F1 + 4},
    {17, '~', KEY_F1 + 5, KEY_SHIFT_F1 + 5, KEY_ALT_F1 + 5, KEY_CTRL_F1 + 5},
    {18, '~', KEY_F1 + 6, KEY_SHIFT_F1 + 6, KEY_ALT_F1 + 6, KEY_CTRL_F1 + 6},
    {19, '~', KEY_F1 + 7, KEY_SHIFT_F1 + 7, KEY_ALT_F1 + 7, KEY_CTRL_F1 + 7},
    {20, '~', KEY_F1 + 8, KEY_SHIFT_F1 + 8, KEY_ALT_F1 + 8, KEY_CTRL_F1 + 8},
    {21, '~', KEY_F10, KEY_SHIFT_F1 + 9, KEY_ALT_F10, KEY_CTRL_F1 + 9},
    {23, '~', KEY_F11, KEY_SHIFT_F11, KEY_ALT_F11, KEY_CTRL_F11},
    {24, '~', KEY_F12, KEY_SHIFT_F12, KEY_ALT_F12, KEY_CTRL_F12},
};

// DOS scan codes of the letter keys, a..z.
constexpr int LETTER_SCAN_CODES[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n-z
};

constexpr int MAX_CSI_LENGTH = 16;  // longer is garbage, dropped

enum class Match { Key, Drop, Incomplete };
struct MatchResult {
    Match kind;
    int length;  // bytes taken (Key, Drop)
    int key;
};

bool isFunctionKey(int key) { return (key >= KEY_F1 && key <= KEY_F10) || key == KEY_F11 || key == KEY_F12; }

int altOfFunctionKey(int key) {
    if (key == KEY_F11) return KEY_ALT_F11;
    if (key == KEY_F12) return KEY_ALT_F12;
    return key - KEY_F1 + KEY_ALT_F1;
}

int csiKey(int number, char final, int modifier) {
    for (const CsiKey& k : CSI_KEYS) {
        if (k.number != number || k.final != final) continue;
        switch (modifier) {
            case 1: return k.plain;
            case 2: return k.shift;
            case 3: return k.alt;
            case 5: return k.ctrl;
            default: return 0;
        }
    }
    return 0;
}

// Parses "number ; modifier" parameters of a CSI or SS3 sequence (p[from..to)).
// False when they are not of that form (private markers, sub-parameters,
// more than two numbers).
bool parseParameters(const uint8_t* p, int from, int to, int& number, int& modifier) {
    int values[2] = {-1, -1};
    int count = 0;
    int current = -1;
    for (int i = from; i < to; ++i) {
        uint8_t c = p[i];
        if (c >= '0' && c <= '9') {
            current = (current < 0 ? 0 : current * 10) + (c - '0');
            if (current > 9999) return false;
        } else if (c == ';') {
            if (count >= 1) return false;
            values[count++] = current;
            current = -1;
        } else {
            return false;
        }
    }
    values[count] = current;
    number = values[0] < 0 ? 1 : values[0];
    modifier = values[1] < 0 ? 1 : values[1];
    return true;
}

MatchResult keyOrDrop(int key, int length) {
    return key ? MatchResult{Match::Key, length, key} : MatchResult{Match::Drop, length, 0};
}

// An escape sequence at p[0..n), p[0] == ESC.
MatchResult matchEscape(const uint8_t* p, int n) {
    if (n < 2) return {Match::Incomplete, 0, 0};
    bool prefixOfRaw = false;
    for (const RawKey& raw : RAW_KEYS) {
        int len = static_cast<int>(std::strlen(raw.bytes));
        int common = n < len ? n : len;
        if (std::memcmp(p, raw.bytes, common) != 0) continue;
        if (n >= len) return {Match::Key, len, raw.key};
        prefixOfRaw = true;
    }
    if (prefixOfRaw) return {Match::Incomplete, 0, 0};

    uint8_t second = p[1];
    if (second == '[' || second == 'O') {
        // CSI: parameters 0x30-0x3F, intermediates 0x20-0x2F, final 0x40-0x7E.
        // SS3 carries at most a modifier digit before its final byte.
        int i = 2;
        if (second == '[' && n >= 3 && p[2] == '[') {
            if (n < 4) return {Match::Incomplete, 0, 0};
            return {Match::Drop, 4, 0};  // Linux console key we do not know
        }
        while (i < n && p[i] >= 0x30 && p[i] <= 0x3F) ++i;
        int paramEnd = i;
        while (i < n && p[i] >= 0x20 && p[i] <= 0x2F) ++i;
        if (i >= n) {
            if (n >= MAX_CSI_LENGTH) return {Match::Drop, n, 0};
            return {Match::Incomplete, 0, 0};
        }
        uint8_t final = p[i];
        if (final < 0x40 || final > 0x7E) {
            // Broken off by another key: ESC O alone is Alt-O, the rest is dropped.
            if (second == 'O' && i == 2) return {Match::Key, 2, KEY_ALT_O};
            return {Match::Drop, i, 0};
        }
        int length = i + 1;
        if (paramEnd != i) return {Match::Drop, length, 0};  // intermediates: not a key
        int number = 1, modifier = 1;
        if (!parseParameters(p, 2, paramEnd, number, modifier)) return {Match::Drop, length, 0};
        if (second == 'O') {
            // SS3 with a modifier digit (ESC O 3 P): the digit is the modifier.
            if (paramEnd > 2) {
                modifier = number;
                number = 1;
            }
            if (final == 'M' && paramEnd == 2) return {Match::Key, length, KEY_ENTER};
        }
        return keyOrDrop(csiKey(number, static_cast<char>(final), modifier), length);
    }
    if (second == 0x1B) {
        // ESC before an F-key sequence is Alt; before anything else the first
        // ESC is a key of its own.
        if (n < 3) return {Match::Incomplete, 0, 0};
        if (p[2] != '[' && p[2] != 'O') return {Match::Key, 1, KEY_ESC};
        MatchResult inner = matchEscape(p + 1, n - 1);
        if (inner.kind == Match::Incomplete) return inner;
        if (inner.kind == Match::Key && isFunctionKey(inner.key))
            return {Match::Key, inner.length + 1, altOfFunctionKey(inner.key)};
        return {Match::Drop, inner.length + 1, 0};
    }
    if (int alt = altLetterKey(second)) return {Match::Key, 2, alt};
    if (second >= 0x80) return {Match::Drop, 1, 0};  // Alt + a non-ASCII key: keep the key
    return {Match::Drop, 2, 0};                       // Alt + a key without a DOS code
}

// Length of the UTF-8 character led by c, or 0 when c cannot lead one.
int utf8Length(uint8_t c) {
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// Whether p[1] may follow the lead byte p[0] (no overlong forms, surrogates
// or code points past U+10FFFF).
bool validSecondByte(uint8_t lead, uint8_t c) {
    if ((c & 0xC0) != 0x80) return false;
    if (lead == 0xE0) return c >= 0xA0;
    if (lead == 0xED) return c < 0xA0;
    if (lead == 0xF0) return c >= 0x90;
    if (lead == 0xF4) return c < 0x90;
    return true;
}

int metaKey(uint8_t c) { return altLetterKey(c & 0x7F); }

// A byte of 0x80-0xFF at p[0..n): a UTF-8 character, or an 8-bit meta byte
// when the bytes are not UTF-8.
MatchResult matchHighByte(const uint8_t* p, int n) {
    int need = utf8Length(p[0]);
    for (int k = 1; need && k < need && k < n; ++k) {
        bool ok = k == 1 ? validSecondByte(p[0], p[1]) : (p[k] & 0xC0) == 0x80;
        if (!ok) need = 0;
    }
    if (!need) return keyOrDrop(metaKey(p[0]), 1);
    if (n < need) return {Match::Incomplete, 0, 0};
    std::string_view s(reinterpret_cast<const char*>(p), need);
    size_t at = 0;
    int b = unicodeToCp437(decodeUtf8At(s, at));
    if (b < 128) b = 0;  // no code page 437 letter (or only a screen glyph of a control code)
    return keyOrDrop(b, need);
}

// What an incomplete sequence means once its wait is over.
MatchResult timedOut(const uint8_t* p, int n) {
    if (p[0] == 0x1B) {
        if (n == 1 || p[1] == 0x1B) return {Match::Key, 1, KEY_ESC};
        if (n == 2 && p[1] == 'O') return {Match::Key, 2, KEY_ALT_O};
        return {Match::Drop, n, 0};
    }
    // A lone lead byte is a meta key; a character broken off after its lead
    // byte is garbage.
    if (n == 1) return keyOrDrop(metaKey(p[0]), 1);
    return {Match::Drop, n, 0};
}

MatchResult matchAt(const uint8_t* p, int n) {
    uint8_t c = p[0];
    if (c == 0x1B) return matchEscape(p, n);
    if (c >= 0x80) return matchHighByte(p, n);
    switch (c) {
        case 0x00: return {Match::Drop, 1, 0};  // Ctrl-Space: no DOS character
        case 0x7F:
        case 0x08: return {Match::Key, 1, KEY_BACKSPACE};
        case 0x0A:
        case 0x0D: return {Match::Key, 1, KEY_ENTER};
        default: return {Match::Key, 1, c};
    }
}
}  // namespace

int altLetterKey(int letter) {
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    if (letter < 'a' || letter > 'z') return 0;
    return EXTENDED + LETTER_SCAN_CODES[letter - 'a'];
}

void resetKeyDecoder(KeyDecoder& decoder) {
    decoder.length = 0;
    decoder.pendingSinceMs = 0;
}

int keyDecoderWaitMs(const KeyDecoder& decoder, uint64_t nowMs) {
    if (decoder.length == 0) return -1;
    uint64_t due = decoder.pendingSinceMs + KEY_ESCAPE_WAIT_MS;
    return nowMs >= due ? 0 : static_cast<int>(due - nowMs);
}

void decodeKeyBytes(KeyDecoder& decoder, const uint8_t* bytes, size_t size, uint64_t nowMs,
                    std::vector<int>& keys) {
    std::vector<uint8_t> work(decoder.pending, decoder.pending + decoder.length);
    int oldLength = decoder.length;
    // Bytes that waited past their time are settled before the new ones join
    // them, so "ESC" now and "x" a second later are two keys, not Alt-X.
    bool oldExpired = oldLength > 0 && nowMs >= decoder.pendingSinceMs + KEY_ESCAPE_WAIT_MS;
    work.insert(work.end(), bytes, bytes + size);

    size_t start = 0;
    while (start < work.size()) {
        const uint8_t* p = work.data() + start;
        int n = static_cast<int>(work.size() - start);
        bool fromOld = static_cast<int>(start) < oldLength;
        if (fromOld && oldExpired) n = oldLength - static_cast<int>(start);
        MatchResult m = matchAt(p, n);
        if (m.kind == Match::Incomplete) {
            uint64_t since = fromOld ? decoder.pendingSinceMs : nowMs;
            bool expired = (fromOld && oldExpired) || nowMs >= since + KEY_ESCAPE_WAIT_MS;
            if (!expired && n <= static_cast<int>(sizeof decoder.pending)) {
                decoder.length = n;
                std::memcpy(decoder.pending, p, n);
                decoder.pendingSinceMs = since;
                return;
            }
            m = timedOut(p, n);
        }
        if (m.kind == Match::Key) keys.push_back(m.key);
        start += m.length;
    }
    decoder.length = 0;
}
