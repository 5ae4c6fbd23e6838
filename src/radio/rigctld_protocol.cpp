// SPDX-License-Identifier: GPL-3.0-or-later
// rigctld's requests and the reading of its reply lines.
#include "radio/rigctld_protocol.h"

#include <cstdio>

namespace {

// Turns requests into text and received bytes back into replies, keeping no state beyond the
// caller's reader and buffers. Bytes go through rigFeedByte until it returns true; the finished
// line then goes to parseRigReply, or to rigVfoModeReply for the answer to \chk_vfo. The line must
// be used before the next byte or a reset, since both discard it.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int rigCheckVfoRequest(char out[RIG_REQUEST_MAX]) { return std::snprintf(out, RIG_REQUEST_MAX, "\\chk_vfo\n"); }

int rigReadFrequencyRequest(bool vfoMode, char out[RIG_REQUEST_MAX]) {
    return std::snprintf(out, RIG_REQUEST_MAX, vfoMode ? "f currVFO\n" : "f\n");
}

int rigTuneRequest(uint32_t hz, bool vfoMode, char out[RIG_REQUEST_MAX]) {
    // The longest request, "F currVFO 4294967295\n", is 21 characters and a terminator, so it fits
    // RIG_REQUEST_MAX.
    return std::snprintf(out, RIG_REQUEST_MAX, vfoMode ? "F currVFO %u\n" : "F %u\n", static_cast<unsigned>(hz));
}

int rigPttRequest(bool on, bool vfoMode, char out[RIG_REQUEST_MAX]) {
    return std::snprintf(out, RIG_REQUEST_MAX, vfoMode ? "T currVFO %d\n" : "T %d\n", on ? 1 : 0);
}

RigReply parseRigReply(const char* line, size_t length) {
    RigReply reply{RIG_REPLY_OTHER, 0, 0};
    size_t start = 0, end = length;
    while (start < end && blank(line[start])) ++start;
    while (end > start && blank(line[end - 1])) --end;
    if (start == end) return reply;
    if (end - start >= 4 && line[start] == 'R' && line[start + 1] == 'P' && line[start + 2] == 'R' &&
        line[start + 3] == 'T') {
        size_t i = start + 4;
        if (i == end || !blank(line[i])) return reply;
        while (i < end && blank(line[i])) ++i;
        bool negative = false;
        if (i < end && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
        if (i == end) return reply;
        long value = 0;
        for (; i < end; ++i) {
            if (!digit(line[i])) return reply;
            // Further digits are still checked but no longer added, so a long number cannot
            // overflow: "RPRT -1234567" gives -100000.
            if (value < 100000) value = value * 10 + (line[i] - '0');
            if (value > 100000) value = 100000;  // no error code is that large
        }
        reply.kind = RIG_REPLY_REPORT;
        reply.code = static_cast<int>(negative ? -value : value);
        return reply;
    }
    uint64_t hz = 0;
    size_t i = start;
    for (; i < end && digit(line[i]); ++i) {
        hz = hz * 10 + static_cast<uint64_t>(line[i] - '0');
        // Checked after each digit, so hz is at most RIG_MAX_HZ before the next multiplication and
        // cannot wrap.
        if (hz > RIG_MAX_HZ) return reply;
    }
    if (i == start) return reply;
    if (i < end && line[i] == '.') {  // fractions of a hertz are dropped
        ++i;
        if (i == end) return reply;
        for (; i < end; ++i)
            if (!digit(line[i])) return reply;
    }
    // Rejects trailing text, as in "7030000 Hz", and also "0.5", whose whole part is 0.
    if (i != end || hz == 0) return reply;
    reply.kind = RIG_REPLY_FREQUENCY;
    reply.hz = hz;
    return reply;
}

bool rigVfoModeReply(const char* line, size_t length) {
    // Ruled out first because "RPRT 1" also ends in the word "1".
    if (parseRigReply(line, length).kind == RIG_REPLY_REPORT) return false;
    size_t end = length;
    while (end > 0 && blank(line[end - 1])) --end;
    // The character before the "1" must be a separator, so "11" is false.
    return end > 0 && line[end - 1] == '1' && (end == 1 || blank(line[end - 2]) || line[end - 2] == ':');
}

void resetRigLineReader(RigLineReader& reader) {
    reader.length = 0;
    reader.overlong = false;
    reader.ended = false;
    reader.line[0] = 0;
}

bool rigFeedByte(RigLineReader& reader, char byte) {
    // Cleared only now, so the caller could read the line after the previous call returned true.
    if (reader.ended) {  // the line handed out last time is done with
        reader.ended = false;
        reader.length = 0;
        reader.line[0] = 0;
    }
    if (byte == '\n') {
        if (reader.overlong) {
            reader.overlong = false;
            reader.length = 0;
            return false;
        }
        reader.line[reader.length] = 0;
        reader.ended = true;
        return true;
    }
    if (reader.overlong) return false;
    // The 81st character marks the line overlong; line[80] stays free for the terminator.
    if (reader.length >= RIG_LINE_MAX) {
        reader.overlong = true;
        reader.length = 0;
        return false;
    }
    reader.line[reader.length++] = byte;
    return false;
}
