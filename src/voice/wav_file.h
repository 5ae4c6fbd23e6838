// SPDX-License-Identifier: GPL-3.0-or-later
// WAV files of the voice messages: RIFF with a "fmt " chunk of plain PCM
// (or WAVE_FORMAT_EXTENSIBLE holding PCM), 8-bit unsigned or 16-bit signed
// samples, one or two channels, and a "data" chunk. Other chunks are
// skipped. Read and written field by field, little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pcm_stream.h"

struct WavSound {
    PcmFormat format;
    std::vector<uint8_t> frames;  // interleaved samples as in the file
};

// Why a file is not a message that can be played.
enum WavProblem {
    WAV_OK,
    WAV_NOT_RIFF,        // no RIFF/WAVE header
    WAV_NO_FORMAT,       // no "fmt " chunk before the data
    WAV_NOT_PCM,         // compressed or float samples
    WAV_BAD_LAYOUT,      // channels, bits, rate or block size not usable
    WAV_NO_DATA,         // no "data" chunk, or no whole frame in it
    WAV_TRUNCATED,       // a chunk runs past the end of the file
};

inline constexpr int WAV_MIN_RATE = 1000;
inline constexpr int WAV_MAX_RATE = 192000;

WavProblem decodeWav(const uint8_t* data, size_t size, WavSound& sound);
// The Finnish text of a problem (code page 437).
const char* wavProblemText(WavProblem problem);
// A whole WAV file of the frames (a canonical 44-byte header).
std::vector<uint8_t> encodeWav(const PcmFormat& format, const uint8_t* frames, size_t bytes);
