// SPDX-License-Identifier: GPL-3.0-or-later
// Hamlib rigctld's plain text protocol, as far as the program speaks it:
// "\chk_vfo\n" asks whether rigctld runs with --vfo (the reply is one line,
// "1" or "0"); "f\n" asks for the frequency (the reply is one line, the
// hertz), "F <hz>\n" tunes and "T 1\n" / "T 0\n" keys and unkeys the
// transmitter (the reply is "RPRT 0", or "RPRT <negative error>"). With
// --vfo every one of these but the first names the VFO: "f currVFO\n".
// Every request has a reply of one line. Pure functions: the connection
// code owns the buffers.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int RIG_REQUEST_MAX = 24;
inline constexpr int RIG_LINE_MAX = 80;          // longer lines are no reply of ours
inline constexpr uint64_t RIG_MAX_HZ = 1000000000000ULL;  // 1 THz: beyond any radio

// The requests; each returns its length (without a terminator). vfoMode:
// rigctld said "1" to \chk_vfo.
int rigCheckVfoRequest(char out[RIG_REQUEST_MAX]);
int rigReadFrequencyRequest(bool vfoMode, char out[RIG_REQUEST_MAX]);
int rigTuneRequest(uint32_t hz, bool vfoMode, char out[RIG_REQUEST_MAX]);
int rigPttRequest(bool on, bool vfoMode, char out[RIG_REQUEST_MAX]);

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
// The reply to \chk_vfo: true when its last word is "1" ("1", "ChkVFO: 1");
// "0", an error report (a rigctld that does not know the request) or
// anything else is false.
bool rigVfoModeReply(const char* line, size_t length);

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
