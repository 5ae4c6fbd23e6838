// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/le_bytes.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Chunk names are exactly four characters; the string's closing NUL is not written.
void put(Bytes& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}
// Lowest byte first, as RIFF files store numbers: 44100 is 0xAC44 and becomes 44 AC 00 00.
void put32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(Bytes& out, uint16_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A file by its parts: fmt fields, data bytes, a chunk before the data.
Bytes wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& data,
          bool listChunk = false, uint32_t dataSize = 0xFFFFFFFEu, uint16_t align = 0) {
    // A dataSize of 0xFFFFFFFE and an align of 0 mean that the value is worked out from the other
    // arguments. Anything else is written as given, which lets a test build a header that
    // disagrees with its data.
    Bytes out;
    put(out, "RIFF");
    // Holds the place of the RIFF size, which is known only when all the parts are in.
    put32(out, 0);
    put(out, "WAVE");
    if (listChunk) {
        put(out, "LIST");
        // The size leaves out the pad byte. A reader that skipped just 3 bytes would land on the
        // pad and miss the fmt chunk.
        put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size and its pad byte
    }
    put(out, "fmt ");
    put32(out, 16);
    put16(out, tag);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * bits / 8);
    put16(out, align ? align : static_cast<uint16_t>(channels * bits / 8));
    put16(out, bits);
    put(out, "data");
    put32(out, dataSize == 0xFFFFFFFEu ? static_cast<uint32_t>(data.size()) : dataSize);
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size counts what follows the name and the size field, hence 8 less than the file.
    // Tests that need another value overwrite these four bytes afterwards.
    putU32(out.data() + 4, static_cast<uint32_t>(out.size() - 8));
    return out;
}

WavProblem decode(const Bytes& b, WavSound& s) { return decodeWav(b.data(), b.size(), s); }
}  // namespace

TEST(WavFileTest, PlainPcmLayoutsAreRead) {
    struct Case {
        uint16_t channels, bits;
        uint32_t rate;
    } cases[] = {{1, 16, 8000}, {2, 16, 44100}, {1, 8, 11025}, {2, 8, 22050}, {1, 16, 192000}};
    for (const Case& c : cases) {
        // Five whole frames: 16 bit stereo has 4 bytes a frame and gives 20 bytes, so no part
        // frame is dropped and the data compares equal.
        Bytes data(static_cast<size_t>(c.channels * c.bits / 8) * 5, 0x41);
        WavSound s;
        ASSERT_EQ(WAV_OK, decode(wav(1, c.channels, c.rate, c.bits, data), s)) << c.rate;
        EXPECT_EQ(static_cast<int>(c.rate), s.format.rate);
        EXPECT_EQ(c.channels, s.format.channels);
        EXPECT_EQ(c.bits, s.format.bits);
        EXPECT_EQ(data, s.frames);
    }
}

TEST(WavFileTest, OtherChunksAreSkippedAndAnOpenDataSizeRunsToTheEnd) {
    Bytes data = {1, 2, 3, 4, 5, 6};
    WavSound s;
    ASSERT_EQ(WAV_OK, decode(wav(1, 1, 8000, 16, data, true), s));
    EXPECT_EQ(data, s.frames);
    // A recorder that never came back leaves 0 or 0xFFFFFFFF in the data
    // size; a 0 counts as that only when the RIFF size was left open too.
    for (uint32_t riff : {0u, 0xFFFFFFFFu})
        for (uint32_t open : {0u, 0xFFFFFFFFu}) {
            Bytes file = wav(1, 1, 8000, 16, data, false, open);
            putU32(file.data() + 4, riff);
            ASSERT_EQ(WAV_OK, decode(file, s));
            EXPECT_EQ(data, s.frames);
        }
    // Here the RIFF size is correct, and 0xFFFFFFFF in the data size alone is still read as open.
    ASSERT_EQ(WAV_OK, decode(wav(1, 1, 8000, 16, data, false, 0xFFFFFFFFu), s));
    EXPECT_EQ(data, s.frames);
    // A half frame at the end is left out.
    Bytes odd = {1, 2, 3};
    // Three bytes at two bytes a frame are one frame and a half, so bytes 1 and 2 are kept.
    Bytes oddFile = wav(1, 1, 8000, 16, odd, false, 0);
    putU32(oddFile.data() + 4, 0);
    ASSERT_EQ(WAV_OK, decode(oddFile, s));
    EXPECT_EQ(Bytes({1, 2}), s.frames);
}

TEST(WavFileTest, AnEmptyDataChunkIsNoSoundEvenWithChunksAfterIt) {
    // An editor's empty message with its tags after the data: the tags are
    // not sound.
    Bytes tags = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
    // The tags go in as data but the data size says 0, so they lie behind an empty data chunk. The
    // RIFF size is right, which keeps the 0 from being read as an open size.
    Bytes file = wav(1, 1, 8000, 16, tags, false, 0);
    WavSound s;
    EXPECT_EQ(WAV_NO_DATA, decode(file, s));
    EXPECT_TRUE(s.frames.empty());
}

TEST(WavFileTest, DamagedOrUnusableFilesAreNamed) {
    Bytes data(8, 0);
    // Most rows spoil one header field. In the block size row, 16 bit stereo needs 4 bytes a frame
    // but the header says 2; in the last row 1000 bytes are promised and 8 are there.
    struct Case {
        const char* what;
        Bytes file;
        WavProblem problem;
    } cases[] = {
        {"empty", {}, WAV_NOT_RIFF},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, WAV_NOT_RIFF},
        {"float", wav(3, 1, 8000, 32, data), WAV_NOT_PCM},
        {"a-law", wav(6, 1, 8000, 8, data), WAV_NOT_PCM},
        {"24 bit", wav(1, 1, 8000, 24, data), WAV_BAD_LAYOUT},
        {"three channels", wav(1, 3, 8000, 16, data), WAV_BAD_LAYOUT},
        {"rate 0", wav(1, 1, 0, 16, data), WAV_BAD_LAYOUT},
        {"block size", wav(1, 2, 8000, 16, data, false, 0xFFFFFFFEu, 2), WAV_BAD_LAYOUT},
        {"no samples", wav(1, 1, 8000, 16, {}), WAV_NO_DATA},
        {"data past the end", wav(1, 1, 8000, 16, data, false, 1000), WAV_TRUNCATED},
    };
    for (const Case& c : cases) {
        WavSound s;
        EXPECT_EQ(c.problem, decode(c.file, s)) << c.what;
        EXPECT_STRNE("", wavProblemText(c.problem)) << c.what;
    }
    // The header cut in the middle of the fmt chunk.
    Bytes cut = wav(1, 1, 8000, 16, data);
    // 30 bytes hold the 12 byte RIFF header, the 8 byte chunk header and only 10 of the 16 format
    // bytes.
    cut.resize(30);
    WavSound s;
    EXPECT_EQ(WAV_TRUNCATED, decode(cut, s));
    // Data before any format.
    Bytes noFormat;
    put(noFormat, "RIFF");
    // The size is correct, 4 for WAVE and 8 for the data header. The data chunk is empty as well,
    // but the missing format is what must be reported.
    put32(noFormat, 12);
    put(noFormat, "WAVE");
    put(noFormat, "data");
    put32(noFormat, 0);
    EXPECT_EQ(WAV_NO_FORMAT, decode(noFormat, s));
}

TEST(WavFileTest, WrittenFileReadsBackTheSame) {
    PcmFormat f{16000, 1, 16};
    Bytes frames = {0x10, 0x00, 0xF0, 0xFF, 0x34, 0x12};
    Bytes file = encodeWav(f, frames.data(), frames.size());
    // The header is 12 bytes of RIFF, 8 + 16 of fmt and 8 of data header, 44 in all.
    EXPECT_EQ(44u + frames.size(), file.size());
    EXPECT_EQ(file.size() - 8, getU32(file.data() + 4));
    // Offset 28 is the bytes per second field: 16000 frames of 2 bytes make 32000.
    EXPECT_EQ(32000u, getU32(file.data() + 28));
    WavSound s;
    ASSERT_EQ(WAV_OK, decode(file, s));
    EXPECT_EQ(16000, s.format.rate);
    EXPECT_EQ(frames, s.frames);
}
