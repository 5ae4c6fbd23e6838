// SPDX-License-Identifier: GPL-3.0-or-later
// The first 88 bytes of a log file: header, log name and the 0x1A mark.
#include "files/log_file_format.h"

#include <cstring>

namespace {
// "Karvelo lokitiedosto:" then line feed and carriage return, in that order.
constexpr char LOG_HEADER[] = "Karvelo lokitiedosto:\n\r";
static_assert(sizeof LOG_HEADER - 1 == LOG_NAME_OFFSET);
constexpr uint8_t END_OF_TEXT_MARK = 0x1A;
}  // namespace

void encodeLogPreamble(const char* logName, uint8_t out[LOG_PREAMBLE_SIZE]) {
    std::memset(out, 0, LOG_PREAMBLE_SIZE);
    std::memcpy(out, LOG_HEADER, LOG_NAME_OFFSET);
    size_t len = logName ? std::strlen(logName) : 0;
    if (len > LOG_NAME_SIZE - 1) len = LOG_NAME_SIZE - 1;
    if (len) std::memcpy(out + LOG_NAME_OFFSET, logName, len);
    out[LOG_NAME_OFFSET + LOG_NAME_SIZE] = END_OF_TEXT_MARK;
}

bool hasLogFileHeader(const uint8_t* data, size_t size) {
    constexpr size_t CHECKED = sizeof LOG_HEADER - 2;  // the carriage return may have been lost in a copy
    return size >= CHECKED && std::memcmp(data, LOG_HEADER, CHECKED) == 0;
}
