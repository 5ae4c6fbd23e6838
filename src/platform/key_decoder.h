// SPDX-License-Identifier: GPL-3.0-or-later
// Key decoder: bytes from the terminal to the program's key codes
// (key_codes.h). Escape sequences of xterm, VT220, the Linux console and tmux
// come from two tables (raw sequences, and xterm CSI forms whose modifier
// parameter picks the plain, Shift, Alt or Ctrl code); UTF-8 text becomes code
// page 437. A lone ESC is told from the start of a sequence by a short wait:
// the caller passes the time, so the decoder itself never reads a clock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// How long an incomplete sequence (ESC alone, ESC [, half a UTF-8 character)
// waits for the rest before it is taken as it stands.
inline constexpr int KEY_ESCAPE_WAIT_MS = 30;

struct KeyDecoder {
    uint8_t pending[32];  // bytes of an incomplete sequence
    int length;
    uint64_t pendingSinceMs;  // arrival time of pending[0]
};

void resetKeyDecoder(KeyDecoder& decoder);

// Takes size bytes that arrived at nowMs (size 0: nothing new, only let an
// incomplete sequence time out) and appends every finished key to keys.
// Unknown or malformed sequences are dropped whole; characters that code page
// 437 lacks are dropped.
void decodeKeyBytes(KeyDecoder& decoder, const uint8_t* bytes, size_t size, uint64_t nowMs,
                    std::vector<int>& keys);

// Milliseconds until an incomplete sequence times out (0: already due), or -1
// when nothing is pending. The key wait uses it as its poll timeout.
int keyDecoderWaitMs(const KeyDecoder& decoder, uint64_t nowMs);

// The Alt code (256 + DOS scan code) of a letter in either case, or 0.
int altLetterKey(int letter);
