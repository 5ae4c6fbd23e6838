// SPDX-License-Identifier: GPL-3.0-or-later
// Random bytes as what the radio sends: the CI-V parser must never crash or
// step outside its frame buffer, and every frequency it reports maps to a
// band the log's exports can name (or none), and a band the radio can be
// tuned to reads back as itself. The first byte picks the radio address, the
// second the pause between bytes.
#include <cstddef>
#include <cstdint>

#include "known_band.h"
#include "model/amateur_bands.h"
#include "radio/civ_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    uint8_t address = data[0];
    uint32_t step = data[1] % 12;
    CivParser parser;
    resetCivParser(parser);
    uint32_t tick = 0xFFFFFF00u;
    for (size_t i = 2; i < size; ++i) {
        uint64_t hz = 0;
        if (civFeedByte(parser, data[i], address, tick, hz)) {
            if (!knownRadioBand(bandOfFrequency(hz))) __builtin_trap();
        }
        if (parser.frameState > 6 || parser.frameIndex > 6) __builtin_trap();
        tick += step;
    }
    return 0;
}
