// SPDX-License-Identifier: GPL-3.0-or-later
// CI-V frames of an ICOM transceiver: the two frames the program sends
// (tune to a frequency, ask for the frequency), the parser of the frequency
// frames the radio sends (by itself or as the reply), the band of a
// frequency and the tuning frequency of a band. Pure functions: the caller
// owns the parser state and gives the tick at which each byte arrived.
#pragma once
#include <cstdint>

inline constexpr uint8_t CIV_PREAMBLE = 0xFE;
inline constexpr uint8_t CIV_END = 0xFD;
inline constexpr uint8_t CIV_COLLISION = 0xFC;
inline constexpr uint8_t CIV_CONTROLLER = 0xE0;
inline constexpr uint8_t CIV_CMD_OWN_REPORT = 0x00;
inline constexpr uint8_t CIV_CMD_READ_FREQUENCY = 0x03;
inline constexpr uint8_t CIV_CMD_SET_FREQUENCY = 0x05;
inline constexpr uint8_t CIV_OLD_RADIO_ADDRESS = 4;  // sends four frequency bytes
inline constexpr uint32_t CIV_BYTE_TIMEOUT_TICKS = 9;
inline constexpr int CIV_MAX_FRAME = 11;

struct CivParser {
    uint8_t frameState;  // 0..4 header positions, 5 first data byte, 6 data
    uint8_t frameIndex;
    uint8_t data[7];     // up to the seventh byte after the header
    uint32_t lastByteTick;
};

void resetCivParser(CivParser& parser);
// Feeds one received byte that arrived at tick now. True when it completed a
// frequency frame; frequencyHz then holds the decoded frequency.
bool civFeedByte(CivParser& parser, uint8_t b, uint8_t radioAddress, uint32_t now, uint64_t& frequencyHz);
// The tune frame for hz; returns its length (10 or 11 bytes).
int civTuneFrame(uint8_t radioAddress, uint32_t hz, uint8_t out[CIV_MAX_FRAME]);
// The read-frequency frame; returns its length (6).
int civReadFrequencyFrame(uint8_t radioAddress, uint8_t out[CIV_MAX_FRAME]);
// The tuning frequency of a band for contestMode 0 CW, 1 SSB; 0: none.
uint32_t tuneFrequencyOf(int band, int contestMode);
