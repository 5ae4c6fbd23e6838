// SPDX-License-Identifier: GPL-3.0-or-later
// CI-V frame building and parsing. Frequencies travel as binary-coded
// decimal, least significant byte first, the higher digit in the upper four
// bits of each byte.
#include "radio/civ_frame.h"

namespace {
struct BandFrequency {
    int band;
    uint32_t cwHz, ssbHz;
};
const BandFrequency BAND_FREQUENCIES[] = {
    {80, 3510000, 3650000},     {40, 7010000, 7040000},     {20, 14000000, 14150000},
    {15, 21000000, 21150000},   {10, 28000000, 28300000},
};

// Frequency bytes in a frame from this radio.
int frequencyBytes(uint8_t radioAddress) { return radioAddress == CIV_OLD_RADIO_ADDRESS ? 4 : 5; }

// state is the number of header bytes already matched, so it tells which position b must fit.
// Destination 0x00 is the broadcast address, used when the radio reports unasked.
bool headerByteMatches(int state, uint8_t b, uint8_t radioAddress) {
    switch (state) {
        case 0:
        case 1: return b == CIV_PREAMBLE;
        case 2: return b == 0x00 || b == CIV_CONTROLLER;
        case 3: return b == radioAddress;
        case 4: return b == CIV_CMD_OWN_REPORT || b == CIV_CMD_READ_FREQUENCY;
        default: return false;
    }
}

// Each byte adds two digits and scale grows by 100: 00 00 15 14 00 gives 15 * 10000 + 14 * 1000000
// = 14150000 Hz. A missing fifth byte counts as zero. Ten digits can exceed 32 bits, hence
// uint64_t.
uint64_t decodeFrequency(const uint8_t* data, int count) {
    uint64_t hz = 0;
    uint64_t scale = 1;
    for (int i = 0; i < 5; ++i) {
        uint8_t b = i < count ? data[i] : 0;
        hz += (b & 0x0F) * scale + (b >> 4) * scale * 10;
        scale *= 100;
    }
    return hz;
}

// value must be 0 to 99; 15 becomes 0x15.
uint8_t bcdPair(uint32_t value) { return static_cast<uint8_t>(((value / 10) % 10) << 4 | (value % 10)); }
}  // namespace

void resetCivParser(CivParser& parser) { parser = CivParser{}; }

bool civFeedByte(CivParser& p, uint8_t b, uint8_t radioAddress, uint32_t now, uint64_t& frequencyHz) {
    // A pause of more than half a second drops the frame begun before it.
    if (now - p.lastByteTick > CIV_BYTE_TIMEOUT_TICKS) p.frameState = 0;
    p.lastByteTick = now;
    if (p.frameState < 5) {
        p.frameState = headerByteMatches(p.frameState, b, radioAddress) ? p.frameState + 1 : 0;
        return false;
    }
    // A closing byte here means a frame without data, so the search for a header starts again.
    if (p.frameState == 5) {
        p.frameIndex = 0;
        p.data[0] = b;
        p.frameState = (b == CIV_END || b == CIV_COLLISION) ? 0 : 6;
        return false;
    }
    ++p.frameIndex;
    p.data[p.frameIndex] = b;
    // Index 6 is the last place in data: an overlong frame is ended here before a byte could go
    // past the array.
    if (b != CIV_END && b != CIV_COLLISION && p.frameIndex < 6) return false;
    p.frameState = 0;
    int count = frequencyBytes(radioAddress);
    // The closing byte is stored too, so its index equals the number of data bytes: five fill 0 to
    // 4 and the end byte lands on 5. Any other length leaves frequencyHz untouched.
    if (p.frameIndex != count) return false;
    frequencyHz = decodeFrequency(p.data, count);
    return true;
}

int civTuneFrame(uint8_t radioAddress, uint32_t hz, uint8_t out[CIV_MAX_FRAME]) {
    int n = 0;
    out[n++] = CIV_PREAMBLE;
    out[n++] = CIV_PREAMBLE;
    out[n++] = radioAddress;
    out[n++] = CIV_CONTROLLER;
    out[n++] = CIV_CMD_SET_FREQUENCY;
    uint32_t rest = hz;
    for (int i = 0; i < frequencyBytes(radioAddress); ++i) {
        // Lowest pair first: 14150000 goes out as 00 00 15 14, with a final 00 when the radio
        // takes five bytes.
        out[n++] = bcdPair(rest % 100);
        rest /= 100;
    }
    out[n++] = CIV_END;
    return n;
}

int civReadFrequencyFrame(uint8_t radioAddress, uint8_t out[CIV_MAX_FRAME]) {
    const uint8_t frame[] = {CIV_PREAMBLE, CIV_PREAMBLE, radioAddress, CIV_CONTROLLER,
                             CIV_CMD_READ_FREQUENCY, CIV_END};
    for (int i = 0; i < 6; ++i) out[i] = frame[i];
    return 6;
}

// A band outside the table gives 0, on which tuneRadioToBand sends nothing.
uint32_t tuneFrequencyOf(int band, int contestMode) {
    for (const BandFrequency& f : BAND_FREQUENCIES)
        if (f.band == band) return contestMode == 1 ? f.ssbHz : f.cwHz;
    return 0;
}
