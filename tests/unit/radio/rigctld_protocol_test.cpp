// SPDX-License-Identifier: GPL-3.0-or-later
// rigctld's requests and replies: the texts sent, the reply lines read or
// passed over, and lines split out of the byte stream.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/amateur_bands.h"
#include "radio/civ_frame.h"
#include "radio/rigctld_protocol.h"

namespace {

TEST(RigctldProtocol, RequestTexts) {
    // One buffer serves every request. Each function returns the length it wrote, and the strings
    // are built from that length, so the checks do not depend on a NUL at the end.
    char out[RIG_REQUEST_MAX];
    const struct { bool vfo; std::string read, tune, high, top, on, off; } cases[] = {
        {false, "f\n", "F 7010000\n", "F 28300000\n", "F 4294967295\n", "T 1\n", "T 0\n"},
        {true, "f currVFO\n", "F currVFO 7010000\n", "F currVFO 28300000\n", "F currVFO 4294967295\n",
         "T currVFO 1\n", "T currVFO 0\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(out, rigReadFrequencyRequest(c.vfo, out)), c.read);
        EXPECT_EQ(std::string(out, rigTuneRequest(7010000, c.vfo, out)), c.tune);
        EXPECT_EQ(std::string(out, rigTuneRequest(28300000, c.vfo, out)), c.high);
        // The largest 32-bit value gives the longest request here: with the VFO named it is 21
        // characters including the line end, which RIG_REQUEST_MAX has to hold.
        EXPECT_EQ(std::string(out, rigTuneRequest(4294967295u, c.vfo, out)), c.top);
        EXPECT_EQ(std::string(out, rigPttRequest(true, c.vfo, out)), c.on);
        EXPECT_EQ(std::string(out, rigPttRequest(false, c.vfo, out)), c.off);
    }
    EXPECT_EQ(std::string(out, rigCheckVfoRequest(out)), "\\chk_vfo\n");
}

// rigctld 4.5 answers "1" or "0"; others have answered "ChkVFO: 1"; one that
// does not know the request reports an error.
TEST(RigctldProtocol, VfoModeReplies) {
    // Only a 1 standing alone or after the ChkVFO name means VFO mode. "RPRT 1" and "11" also end
    // in 1 and must not be taken for it.
    const struct { const char* line; bool vfo; } cases[] = {
        {"1", true},        {"1\r", true},    {"ChkVFO: 1", true}, {"CHKVFO 1", true},
        {"0", false},       {"ChkVFO: 0", false}, {"RPRT -11", false}, {"RPRT -1", false},
        {"RPRT 1", false},  {"", false},       {"11", false},       {"145000000", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.vfo, rigVfoModeReply(c.line, std::strlen(c.line))) << c.line;
}

TEST(RigctldProtocol, ReplyLines) {
    // A frequency runs from above 0 up to and including 1000000000000 Hz; one more is no longer a
    // frequency. A fraction needs digits after its point, and a trailing carriage return is
    // ignored. A report code too large to keep stops at -100000, so it stays a negative error.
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
        // The value is compared only for the kind it belongs to; the zeros in the other rows are
        // fillers.
        if (c.kind == RIG_REPLY_FREQUENCY) {
            EXPECT_EQ(r.hz, c.hz) << c.line;
        }
        if (c.kind == RIG_REPLY_REPORT) {
            EXPECT_EQ(r.code, c.code) << c.line;
        }
    }
}

// Feeds the bytes one at a time and copies the line whenever the reader says one is complete. The
// copy is made by length and before the next byte goes in, since the reader collects the following
// line in the same place.
std::vector<std::string> linesOf(const std::string& bytes) {
    RigLineReader reader;
    resetRigLineReader(reader);
    std::vector<std::string> lines;
    for (char c : bytes)
        if (rigFeedByte(reader, c)) lines.emplace_back(reader.line, static_cast<size_t>(reader.length));
    return lines;
}

TEST(RigctldProtocol, LinesOfTheStream) {
    // An empty line counts as a line, but "half" has no line end yet and is not handed out.
    EXPECT_EQ(linesOf("7030000\nRPRT 0\n\nhalf"), (std::vector<std::string>{"7030000", "RPRT 0", ""}));
    // An overlong line is dropped whole; the line after it is read.
    std::string longLine(RIG_LINE_MAX + 1, '7');
    EXPECT_EQ(linesOf(longLine + "\n3550000\n"), (std::vector<std::string>{"3550000"}));
    std::string fits(RIG_LINE_MAX, '7');
    // Exactly RIG_LINE_MAX characters still fit; the limit does not count the line end.
    EXPECT_EQ(linesOf(fits + "\n"), (std::vector<std::string>{fits}));
}

// rigctld's reply lines go through the band table of the CI-V path, up to
// the 23 cm band that four CI-V bytes could not hold.
TEST(RigctldProtocol, ReplyFrequenciesMapToTheirBands) {
    // 70200000 is a readable frequency that lies in no band of the table, so it gives 0 instead of
    // the nearest band.
    const struct { const char* line; int band; } cases[] = {
        {"7150000", 40},          {"3650000.000000", 80}, {"1850000", 160}, {"50100000", 6},
        {"144300000", 2},         {"432200000.000000", 70}, {"1296200000", 23}, {"70200000", 0},
        {"145000000", 2},
    };
    for (const auto& c : cases) {
        RigReply reply = parseRigReply(c.line, std::strlen(c.line));
        // The frequency means something only in a reply of this kind, so the test stops here
        // otherwise.
        ASSERT_EQ(RIG_REPLY_FREQUENCY, reply.kind) << c.line;
        EXPECT_EQ(c.band, bandOfFrequency(reply.hz)) << c.line;
    }
}

}  // namespace
