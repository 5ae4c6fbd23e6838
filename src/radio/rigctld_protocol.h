// SPDX-License-Identifier: GPL-3.0-or-later
// Hamlib rigctld's plain text protocol, as far as the program speaks it:
// "f\n" asks for the frequency (the reply is one line, the hertz), "F <hz>\n"
// tunes (the reply is "RPRT 0", or "RPRT <negative error>"). Pure functions:
// the connection code owns the buffers.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int RIG_REQUEST_MAX = 24;
inline constexpr int RIG_LINE_MAX = 80;          // longer lines are no reply of ours
inline constexpr uint64_t RIG_MAX_HZ = 1000000000000ULL;  // 1 THz: beyond any radio

// The requests; each returns its length (without a terminator).
int rigReadFrequencyRequest(char out[RIG_REQUEST_MAX]);
int rigTuneRequest(uint32_t hz, char out[RIG_REQUEST_MAX]);

enum RigReplyKind { RIG_REPLY_OTHER, RIG_REPLY_FREQUENCY, RIG_REPLY_REPORT };

struct RigReply {
    RigReplyKind kind;
    uint64_t hz;  // RIG_REPLY_FREQUENCY: 1 ... RIG_MAX_HZ
    int code;     // RIG_REPLY_REPORT: 0 success, negative an error
};

// One reply line, without its line feed (a carriage return and blanks around
// it are allowed). A frequency is digits with an optional fraction
// ("7030000", "7030000.000000"); a report is "RPRT" and a signed number.
// Anything else, a frequency of 0 or beyond RIG_MAX_HZ included, is OTHER.
RigReply parseRigReply(const char* line, size_t length);

// Collects received bytes into lines. A line longer than RIG_LINE_MAX is
// dropped whole, up to its line feed.
struct RigLineReader {
    char line[RIG_LINE_MAX + 1];
    int length;
    bool overlong;
    bool ended;  // line holds a complete line
};

void resetRigLineReader(RigLineReader& reader);
// Feeds one byte; true when it ended a line, which is then in reader.line
// (NUL-terminated, reader.length characters) until the next byte.
bool rigFeedByte(RigLineReader& reader, char byte);
