// SPDX-License-Identifier: GPL-3.0-or-later
// RIFF WAVE, as far as the voice keyer needs it:
//
//   OFFSET SIZE DESCRIPTION
//        0    4 "RIFF"
//        4    4 size of what follows
//        8    4 "WAVE"
//       12      chunks: 4 id, 4 size, size bytes, a pad byte when size is odd
//
//   "fmt " chunk (at least 16 bytes)
//        0    2 format tag: 1 PCM, 0xFFFE extensible (sub-format at 24)
//        2    2 channels
//        4    4 frames a second
//        8    4 bytes a second
//       12    2 bytes a frame (block align)
//       14    2 bits a sample
//       24    2 extensible only: the sub-format's tag (1 PCM)
//
//   "data" chunk: the frames. A size of 0xFFFFFFFF, or 0 while the RIFF
//   size is 0 or 0xFFFFFFFF too (a recorder that never came back to fill
//   them in), means: to the end of the file. A 0 under a RIFF size that was
//   filled in is an empty chunk: what follows it is other chunks.
#include "voice/wav_file.h"

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"
#include "platform/le_bytes.h"

namespace {
constexpr uint16_t TAG_PCM = 1;
constexpr uint16_t TAG_EXTENSIBLE = 0xFFFE;
constexpr size_t HEADER_BYTES = 12;
constexpr size_t CHUNK_HEADER_BYTES = 8;
constexpr size_t FMT_MIN_BYTES = 16;
constexpr size_t FMT_EXTENSIBLE_BYTES = 26;

bool isId(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

WavProblem readFormat(const uint8_t* fmt, uint32_t size, PcmFormat& format) {
    if (size < FMT_MIN_BYTES) return WAV_BAD_LAYOUT;
    uint16_t tag = getU16(fmt);
    if (tag == TAG_EXTENSIBLE) {
        if (size < FMT_EXTENSIBLE_BYTES) return WAV_BAD_LAYOUT;
        tag = getU16(fmt + 24);
    }
    if (tag != TAG_PCM) return WAV_NOT_PCM;
    int channels = getU16(fmt + 2);
    uint32_t rate = getU32(fmt + 4);
    int blockAlign = getU16(fmt + 12);
    int bits = getU16(fmt + 14);
    if (channels < 1 || channels > 2 || (bits != 8 && bits != 16)) return WAV_BAD_LAYOUT;
    if (rate < WAV_MIN_RATE || rate > WAV_MAX_RATE) return WAV_BAD_LAYOUT;
    if (blockAlign != channels * bits / 8) return WAV_BAD_LAYOUT;
    format = PcmFormat{static_cast<int>(rate), channels, bits};
    return WAV_OK;
}
}  // namespace

WavProblem decodeWav(const uint8_t* data, size_t size, WavSound& sound) {
    sound = WavSound{};
    if (size < HEADER_BYTES || !isId(data, "RIFF") || !isId(data + 8, "WAVE")) return WAV_NOT_RIFF;
    uint32_t riffSize = getU32(data + 4);
    bool riffSizeOpen = riffSize == 0 || riffSize == 0xFFFFFFFFu;
    bool haveFormat = false;
    size_t pos = HEADER_BYTES;
    while (size - pos >= CHUNK_HEADER_BYTES) {
        const uint8_t* chunk = data + pos;
        uint32_t chunkSize = getU32(chunk + 4);
        size_t body = pos + CHUNK_HEADER_BYTES;
        size_t left = size - body;
        if (isId(chunk, "data")) {
            if (!haveFormat) return WAV_NO_FORMAT;
            size_t bytes = chunkSize;
            if (chunkSize == 0xFFFFFFFFu || (chunkSize == 0 && riffSizeOpen))
                bytes = left;
            else if (bytes > left)
                return WAV_TRUNCATED;
            size_t frameBytes = static_cast<size_t>(pcmFrameBytes(sound.format));
            bytes -= bytes % frameBytes;
            if (bytes == 0) return WAV_NO_DATA;
            sound.frames.assign(data + body, data + body + bytes);
            return WAV_OK;
        }
        if (chunkSize > left) return WAV_TRUNCATED;
        if (isId(chunk, "fmt ")) {
            WavProblem p = readFormat(data + body, chunkSize, sound.format);
            if (p != WAV_OK) return p;
            haveFormat = true;
        }
        size_t next = static_cast<size_t>(chunkSize) + (chunkSize & 1);
        if (next > left) break;  // a last odd chunk without its pad byte
        pos = body + next;
    }
    return haveFormat ? WAV_NO_DATA : WAV_NO_FORMAT;
}

const char* wavProblemText(WavProblem problem) {
    switch (problem) {
        case WAV_OK: return "";
        case WAV_NOT_RIFF: return "ei ole WAV-tiedosto";
        case WAV_NO_FORMAT: return "WAV-tiedostosta puuttuu muoto";
        case WAV_NOT_PCM: return "ei PCM-ääntä"_cp;
        case WAV_BAD_LAYOUT: return "muoto ei käy (8/16 bit, 1-2 kan.)"_cp;
        case WAV_NO_DATA: return "WAV-tiedostossa ei ole ääntä"_cp;
        case WAV_TRUNCATED: return "WAV-tiedosto on katkennut";
    }
    return "";
}

std::vector<uint8_t> encodeWav(const PcmFormat& format, const uint8_t* frames, size_t bytes) {
    uint8_t p[44];
    int frameBytes = pcmFrameBytes(format);
    std::memcpy(p, "RIFF", 4);
    putU32(p + 4, static_cast<uint32_t>(36 + bytes));
    std::memcpy(p + 8, "WAVE", 4);
    std::memcpy(p + 12, "fmt ", 4);
    putU32(p + 16, 16);
    putU16(p + 20, TAG_PCM);
    putU16(p + 22, static_cast<uint16_t>(format.channels));
    putU32(p + 24, static_cast<uint32_t>(format.rate));
    putU32(p + 28, static_cast<uint32_t>(format.rate * frameBytes));
    putU16(p + 32, static_cast<uint16_t>(frameBytes));
    putU16(p + 34, static_cast<uint16_t>(format.bits));
    std::memcpy(p + 36, "data", 4);
    putU32(p + 40, static_cast<uint32_t>(bytes));
    std::vector<uint8_t> out(sizeof p + bytes);
    for (size_t i = 0; i < sizeof p; ++i) out[i] = p[i];
    if (bytes) std::copy_n(frames, bytes, out.begin() + sizeof p);
    return out;
}
