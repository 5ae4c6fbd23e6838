// SPDX-License-Identifier: GPL-3.0-or-later
// CI-V frames byte by byte: the frames sent to the radio, the frequency
// frames parsed from it (own reports and replies, four and five frequency
// bytes), garbage, collisions and pauses, and the band tables.
#include <gtest/gtest.h>

#include <vector>

#include "model/amateur_bands.h"
#include "radio/civ_frame.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes tuneFrame(uint8_t address, uint32_t hz) {
    uint8_t out[CIV_MAX_FRAME];
    int n = civTuneFrame(address, hz, out);
    return Bytes(out, out + n);
}

// Feeds bytes one tick apart from tick start; the frequencies completed.
struct Fed {
    std::vector<uint64_t> frequencies;
    uint32_t tick;
};
Fed feed(CivParser& p, const Bytes& bytes, uint8_t address, uint32_t start = 100, uint32_t step = 1) {
    Fed out{{}, start};
    for (uint8_t b : bytes) {
        uint64_t hz = 0;
        if (civFeedByte(p, b, address, out.tick, hz)) out.frequencies.push_back(hz);
        out.tick += step;
    }
    return out;
}

Bytes ownReport4(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { return {0xFE, 0xFE, 0x00, 0x04, 0x00, a, b, c, d, 0xFD}; }

class CivTest : public ::testing::Test {
protected:
    CivParser parser;
    void SetUp() override { resetCivParser(parser); }
};

TEST_F(CivTest, TuneFramesCarryTheFrequencyAsBcdLowByteFirst) {
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0x04, 0xE0, 0x05, 0x00, 0x00, 0x00, 0x14, 0xFD}), tuneFrame(0x04, 14000000));
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0x5C, 0xE0, 0x05, 0x00, 0x00, 0x00, 0x14, 0x00, 0xFD}), tuneFrame(0x5C, 14000000));
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0x04, 0xE0, 0x05, 0x00, 0x00, 0x51, 0x03, 0xFD}), tuneFrame(0x04, 3510000));
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0x26, 0xE0, 0x05, 0x00, 0x00, 0x30, 0x28, 0x00, 0xFD}), tuneFrame(0x26, 28300000));
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0x26, 0xE0, 0x05, 0x89, 0x67, 0x45, 0x23, 0x01, 0xFD}), tuneFrame(0x26, 123456789));
}

TEST_F(CivTest, ReadFrequencyFrame) {
    uint8_t out[CIV_MAX_FRAME];
    int n = civReadFrequencyFrame(0x5C, out);
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0x5C, 0xE0, 0x03, 0xFD}), Bytes(out, out + n));
}

TEST_F(CivTest, TuningFrequencyOfEachBandAndMode) {
    struct Case { int band; uint32_t cw, ssb; };
    const Case cases[] = {
        {80, 3510000, 3650000}, {40, 7010000, 7040000}, {20, 14000000, 14150000},
        {15, 21000000, 21150000}, {10, 28000000, 28300000},
        {160, 0, 0}, {2, 0, 0}, {0, 0, 0}, {-80, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cw, tuneFrequencyOf(c.band, 0)) << c.band;
        EXPECT_EQ(c.ssb, tuneFrequencyOf(c.band, 1)) << c.band;
    }
}

// Every band edge of the three regions' allocations put together, with the
// hertz just outside each; 4 m and 60 m are no band the log knows.
TEST_F(CivTest, BandOfFrequencyIncludesBothEnds) {
    struct Case { uint64_t low, high; int band; };
    const Case cases[] = {
        {1800000, 2000000, 160},       {3500000, 4000000, 80},        {7000000, 7300000, 40},
        {10100000, 10150000, 30},      {14000000, 14350000, 20},      {18068000, 18168000, 17},
        {21000000, 21450000, 15},      {24890000, 24990000, 12},      {28000000, 29700000, 10},
        {50000000, 54000000, 6},       {144000000, 148000000, 2},     {420000000, 450000000, 70},
        {1240000000, 1300000000, 23},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(0, bandOfFrequency(c.low - 1)) << c.low;
        EXPECT_EQ(c.band, bandOfFrequency(c.low)) << c.low;
        EXPECT_EQ(c.band, bandOfFrequency((c.low + c.high) / 2)) << c.low;
        EXPECT_EQ(c.band, bandOfFrequency(c.high)) << c.high;
        EXPECT_EQ(0, bandOfFrequency(c.high + 1)) << c.high;
    }
    // What an operator reads off the dial, and what lies between the bands.
    const struct { uint64_t hz; int band; } dial[] = {
        {7150000, 40}, {7250000, 40}, {3650000, 80}, {3900000, 80}, {1850000, 160},
        {50100000, 6}, {144300000, 2}, {432200000, 70}, {1296200000, 23},
        {5357000, 0}, {70200000, 0}, {0, 0}, {10000000000ULL, 0},
    };
    for (const auto& c : dial) EXPECT_EQ(c.band, bandOfFrequency(c.hz)) << c.hz;
}

// Every band the tables know, through the parser as a four-byte own report
// and as a five-byte reply, and back to its band.
TEST_F(CivTest, FrequencyFramesOfEveryBand) {
    const struct { uint32_t hz; int band; } cases[] = {
        {3550000, 80}, {7030000, 40}, {14200000, 20}, {21300000, 15}, {28500000, 10}, {3900000, 80},
        {7150000, 40}, {1850000, 160}, {50100000, 6}, {5357000, 0},
    };
    for (const auto& c : cases) {
        Bytes four = tuneFrame(0x04, c.hz);
        four[2] = 0x00;  // own report: to everybody, from the radio, command 0
        four[3] = 0x04;
        four[4] = 0x00;
        resetCivParser(parser);
        Fed got = feed(parser, four, 0x04);
        ASSERT_EQ(1u, got.frequencies.size()) << c.hz;
        EXPECT_EQ(c.hz, got.frequencies[0]);
        EXPECT_EQ(c.band, bandOfFrequency(got.frequencies[0]));

        Bytes five = tuneFrame(0x5C, c.hz);
        five[2] = 0xE0;  // reply: to the controller, from the radio, command 3
        five[3] = 0x5C;
        five[4] = 0x03;
        resetCivParser(parser);
        got = feed(parser, five, 0x5C);
        ASSERT_EQ(1u, got.frequencies.size()) << c.hz;
        EXPECT_EQ(c.hz, got.frequencies[0]);
    }
}

TEST_F(CivTest, FiveByteFrequencyWithGigahertzDigits) {
    Fed got = feed(parser, {0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x00, 0x00, 0x30, 0x44, 0x01, 0xFD}, 0x5C);
    ASSERT_EQ(1u, got.frequencies.size());
    EXPECT_EQ(144300000u, got.frequencies[0]);
}

TEST_F(CivTest, FramesThatAreNotFrequencyReportsGiveNothing) {
    const Bytes cases[] = {
        {0xFE, 0xFE, 0x00, 0x05, 0x00, 0x00, 0x50, 0x55, 0x03, 0xFD},        // another radio's address
        {0xFE, 0xFE, 0x04, 0xE0, 0x05, 0x00, 0x00, 0x00, 0x14, 0xFD},        // our own tune frame echoed
        {0xFE, 0xFE, 0x04, 0xE0, 0x03, 0xFD},                                // our own request echoed
        {0xFE, 0xFE, 0xE0, 0x04, 0xFB, 0xFD},                                // an OK reply
        {0xFE, 0xFE, 0x00, 0x04, 0x01, 0x00, 0x00, 0x50, 0x03, 0xFD},        // command 1 (mode)
        {0xFE, 0xFE, 0x00, 0x04, 0x00, 0xFD},                                // no data
        {0xFE, 0xFE, 0x00, 0x04, 0x00, 0x00, 0x50, 0x55, 0xFD},              // three bytes
        {0xFE, 0xFE, 0x00, 0x04, 0x00, 0x00, 0x50, 0x55, 0x03, 0x00, 0xFD},  // five bytes for address 4
        {0xFE, 0xFE, 0x00, 0x04, 0x00, 0x00, 0x50, 0x55, 0x03, 0x00, 0x00, 0x00, 0x00, 0xFD},  // too long
        {0xFE, 0x00, 0x04, 0x00, 0x00, 0x50, 0x55, 0x03, 0xFD},              // one preamble byte
    };
    for (const Bytes& frame : cases) {
        resetCivParser(parser);
        EXPECT_TRUE(feed(parser, frame, 0x04).frequencies.empty());
    }
}

TEST_F(CivTest, CollisionEndsTheFrame) {
    // A collision mark where the end would be still completes four bytes, as
    // the radio stops there; a collision mark early drops the frame.
    Fed got = feed(parser, {0xFE, 0xFE, 0x00, 0x04, 0x00, 0x00, 0x50, 0x55, 0x03, 0xFC}, 0x04);
    ASSERT_EQ(1u, got.frequencies.size());
    EXPECT_EQ(3555000u, got.frequencies[0]);
    resetCivParser(parser);
    EXPECT_TRUE(feed(parser, {0xFE, 0xFE, 0x00, 0x04, 0x00, 0x00, 0xFC}, 0x04).frequencies.empty());
    resetCivParser(parser);
    EXPECT_TRUE(feed(parser, {0xFE, 0xFE, 0x00, 0x04, 0x00, 0xFC}, 0x04).frequencies.empty());
}

TEST_F(CivTest, GarbageBetweenFramesIsSkipped) {
    Bytes stream = {0x13, 0xFD, 0xFE, 0x77, 0xFE, 0xFE, 0x55};
    Bytes frame = ownReport4(0x00, 0x50, 0x55, 0x03);
    stream.insert(stream.end(), frame.begin(), frame.end());
    stream.insert(stream.end(), {0xFF, 0x00, 0x13});
    Bytes second = ownReport4(0x00, 0x00, 0x20, 0x14);
    stream.insert(stream.end(), second.begin(), second.end());
    Fed got = feed(parser, stream, 0x04);
    ASSERT_EQ(2u, got.frequencies.size());
    EXPECT_EQ(3555000u, got.frequencies[0]);
    EXPECT_EQ(14200000u, got.frequencies[1]);
}

TEST_F(CivTest, AFrameCutByAPauseIsDropped) {
    Bytes frame = ownReport4(0x00, 0x50, 0x55, 0x03);
    // Nine ticks between bytes still belong to one frame.
    Fed got = feed(parser, frame, 0x04, 1000, 9);
    EXPECT_EQ(1u, got.frequencies.size());
    // Ten ticks after the header, the data starts over at the preamble and
    // the rest of the frame is garbage.
    resetCivParser(parser);
    uint64_t hz = 0;
    uint32_t tick = 5000;
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(civFeedByte(parser, frame[i], 0x04, tick++, hz));
    tick += 10;
    for (size_t i = 6; i < frame.size(); ++i) EXPECT_FALSE(civFeedByte(parser, frame[i], 0x04, tick++, hz));
    // The next whole frame is read again.
    EXPECT_EQ(1u, feed(parser, frame, 0x04, tick).frequencies.size());
}

TEST_F(CivTest, PauseAcrossTheTickCounterWrap) {
    Bytes frame = ownReport4(0x00, 0x50, 0x55, 0x03);
    Fed got = feed(parser, frame, 0x04, 0xFFFFFFFCu, 2);
    EXPECT_EQ(1u, got.frequencies.size());
}

TEST_F(CivTest, DigitsPastNineDoNotOverflow) {
    Fed got = feed(parser, {0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0xFD}, 0x5C);
    ASSERT_EQ(1u, got.frequencies.size());
    EXPECT_EQ(0, bandOfFrequency(got.frequencies[0]));
}

}  // namespace
