// SPDX-License-Identifier: GPL-3.0-or-later
// Random bytes as what rigctld sends: the line reader must never step
// outside its line, and every reply line it hands out reads as a frequency
// within range (which maps to a band the exports can name, or none), a
// report, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "known_band.h"
#include "model/amateur_bands.h"
#include "radio/civ_frame.h"
#include "radio/rigctld_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RigLineReader reader;
    resetRigLineReader(reader);
    for (size_t i = 0; i < size; ++i) {
        if (!rigFeedByte(reader, static_cast<char>(data[i]))) {
            if (reader.length < 0 || reader.length > RIG_LINE_MAX) __builtin_trap();
            continue;
        }
        if (reader.length < 0 || reader.length > RIG_LINE_MAX || reader.line[reader.length] != 0) __builtin_trap();
        RigReply reply = parseRigReply(reader.line, static_cast<size_t>(reader.length));
        if (reply.kind == RIG_REPLY_FREQUENCY) {
            if (reply.hz == 0 || reply.hz > RIG_MAX_HZ) __builtin_trap();
            if (!knownRadioBand(bandOfFrequency(reply.hz))) __builtin_trap();
        }
        if (reply.kind == RIG_REPLY_REPORT && (reply.code < -100000 || reply.code > 100000)) __builtin_trap();
    }
    // The whole input as one line, as parseRigReply may be given any text.
    parseRigReply(reinterpret_cast<const char*>(data), size);
    return 0;
}
