// SPDX-License-Identifier: GPL-3.0-or-later
// rigctld's requests and replies: the texts sent, the reply lines read or
// passed over, and lines split out of the byte stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/civ_frame.h"
#include "radio/rigctld_protocol.h"

namespace {

// The request functions return the length, and the strings are built from that, so nothing here
// depends on a zero byte after the text. 4294967295 is the largest 32-bit value and gives the
// longest request.
TEST(RigctldProtocol, RequestTexts) {
    char out[RIG_REQUEST_MAX];
    EXPECT_EQ(std::string(out, rigReadFrequencyRequest(out)), "f\n");
    EXPECT_EQ(std::string(out, rigTuneRequest(7010000, out)), "F 7010000\n");
    EXPECT_EQ(std::string(out, rigTuneRequest(28300000, out)), "F 28300000\n");
    EXPECT_EQ(std::string(out, rigTuneRequest(4294967295u, out)), "F 4294967295\n");
}

TEST(RigctldProtocol, ReplyLines) {
    // A frequency may have blanks before it, a CR after it and a fraction, which is dropped, but a
    // point needs digits behind it. The accepted range is 1 to 1000000000000 Hz. A report code too
    // large to hold stops at -100000.
    const struct { const char* line; RigReplyKind kind; uint64_t hz; int code; } cases[] = {
        {"7030000", RIG_REPLY_FREQUENCY, 7030000, 0},
        {"7030000.000000", RIG_REPLY_FREQUENCY, 7030000, 0},
        {" 14200000\r", RIG_REPLY_FREQUENCY, 14200000, 0},
        {"145000000", RIG_REPLY_FREQUENCY, 145000000, 0},
        {"1000000000000", RIG_REPLY_FREQUENCY, 1000000000000ULL, 0},
        {"RPRT 0", RIG_REPLY_REPORT, 0, 0},
        {"RPRT -11\r", RIG_REPLY_REPORT, 0, -11},
        {"RPRT -99999999999", RIG_REPLY_REPORT, 0, -100000},
        {"", RIG_REPLY_OTHER, 0, 0},
        {"0", RIG_REPLY_OTHER, 0, 0},
        {"1000000000001", RIG_REPLY_OTHER, 0, 0},
        {"99999999999999999999999", RIG_REPLY_OTHER, 0, 0},
        {"-7030000", RIG_REPLY_OTHER, 0, 0},
        {"7030000.", RIG_REPLY_OTHER, 0, 0},
        {"7.03e6", RIG_REPLY_OTHER, 0, 0},
        {"7030000 Hz", RIG_REPLY_OTHER, 0, 0},
        {"FM", RIG_REPLY_OTHER, 0, 0},
        {"RPRT", RIG_REPLY_OTHER, 0, 0},
        {"RPRT x", RIG_REPLY_OTHER, 0, 0},
        {"RPRT0", RIG_REPLY_OTHER, 0, 0},
        {"Frequency: 7030000", RIG_REPLY_OTHER, 0, 0},
    };
    for (const auto& c : cases) {
        RigReply r = parseRigReply(c.line, std::string(c.line).size());
        EXPECT_EQ(r.kind, c.kind) << c.line;
        // hz and code are compared only for the kind that carries them; the zeros in the other
        // rows merely fill the table.
        if (c.kind == RIG_REPLY_FREQUENCY) {
            EXPECT_EQ(r.hz, c.hz) << c.line;
        }
        if (c.kind == RIG_REPLY_REPORT) {
            EXPECT_EQ(r.code, c.code) << c.line;
        }
    }
}

// Feeds the bytes one at a time, the way they would come off a connection. The line is copied as
// soon as rigFeedByte returns true, since the reader uses the same buffer for the next one.
std::vector<std::string> linesOf(const std::string& bytes) {
    RigLineReader reader;
    resetRigLineReader(reader);
    std::vector<std::string> lines;
    for (char c : bytes)
        if (rigFeedByte(reader, c)) lines.emplace_back(reader.line, static_cast<size_t>(reader.length));
    return lines;
}

TEST(RigctldProtocol, LinesOfTheStream) {
    // "half" has no line end yet, so it is not given out, while the empty line is.
    EXPECT_EQ(linesOf("7030000\nRPRT 0\n\nhalf"), (std::vector<std::string>{"7030000", "RPRT 0", ""}));
    // An overlong line is dropped whole; the line after it is read.
    std::string longLine(RIG_LINE_MAX + 1, '7');
    EXPECT_EQ(linesOf(longLine + "\n3550000\n"), (std::vector<std::string>{"3550000"}));
    // Exactly RIG_LINE_MAX characters still fit; one more is too many.
    std::string fits(RIG_LINE_MAX, '7');
    EXPECT_EQ(linesOf(fits + "\n"), (std::vector<std::string>{fits}));
}

// rigctld's frequencies go through the band edges of the CI-V path.
TEST(RigctldProtocol, FrequenciesMapToBandsAtTheSameEdges) {
    // Both edges belong to the band: 3800000 is still 80, 3800001 is 0.
    const struct { uint64_t hz; int band; } cases[] = {
        {3499999, 0}, {3500000, 80}, {3800000, 80}, {3800001, 0}, {6999999, 0}, {7000000, 40},
        {7100000, 40}, {7100001, 0}, {14350000, 20}, {21450000, 15}, {28000000, 10}, {29700000, 10},
        {29700001, 0}, {145000000, 0}, {RIG_MAX_HZ, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(bandOfFrequency(c.hz), c.band) << c.hz;
}

}  // namespace
