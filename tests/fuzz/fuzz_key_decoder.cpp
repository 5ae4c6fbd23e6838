// SPDX-License-Identifier: GPL-3.0-or-later
// Random bytes and arrival times into the key decoder: it must never crash,
// never hold more than its buffer, and give only valid key codes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/key_codes.h"
#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KeyDecoder d;
    resetKeyDecoder(d);
    std::vector<int> keys;
    uint64_t now = 0;
    size_t i = 0;
    // Each chunk: one byte of "time passed" (0-63 ms), one of length, then bytes.
    while (i + 2 <= size) {
        now += data[i] & 63;
        size_t length = data[i + 1] % 24;
        i += 2;
        if (length > size - i) length = size - i;
        decodeKeyBytes(d, data + i, length, now, keys);
        i += length;
        if (d.length < 0 || d.length > static_cast<int>(sizeof d.pending)) std::abort();
        int wait = keyDecoderWaitMs(d, now);
        if (wait > KEY_ESCAPE_WAIT_MS) std::abort();
    }
    decodeKeyBytes(d, nullptr, 0, now + KEY_ESCAPE_WAIT_MS, keys);
    if (d.length != 0) std::abort();  // after the wait nothing stays pending
    for (int k : keys)
        if (k < 1 || k > 511) std::abort();
    return 0;
}
