// SPDX-License-Identifier: GPL-3.0-or-later
// The .KVL layout, written and read field by field.
//
// OFFSET SIZE FIELD
//      0   23 "Karvelo lokitiedosto:" 0x0A 0x0D
//     23   64 logName, NUL-terminated, zero-padded
//     87    1 0x1A
//     88   32 contestName (all zero for "<NULL>")
//    120   48 ownGroups, 8 x 6
//    168  470 UserInfo
//    638    2 contestDay
//    640    2 contestMonth
//    642    2 contestYear (year - 1900)
//    644    2 contestMode (0 CW, 1 SSB)
//    646    2 ownNumber
//    648 37*n records
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int LOG_PREAMBLE_SIZE = 88;  // up to and including the 0x1A mark
inline constexpr int LOG_HEAD_SIZE = 648;
inline constexpr int LOG_NAME_OFFSET = 23;
inline constexpr int LOG_NAME_SIZE = 64;

// The first 88 bytes of a log file for a log name (at most 63 characters).
void encodeLogPreamble(const char* logName, uint8_t out[LOG_PREAMBLE_SIZE]);

// True when the bytes begin with the header of a log file (the 21 characters
// and the line feed; loading itself does not check them).
bool hasLogFileHeader(const uint8_t* data, size_t size);

// Offsets of the fields after the preamble.
inline constexpr int LOG_CONTEST_NAME_OFFSET = 88;
inline constexpr int LOG_CONTEST_NAME_SIZE = 32;
inline constexpr int LOG_OWN_GROUPS_OFFSET = 120;
inline constexpr int LOG_OWN_GROUPS_SIZE = 48;
inline constexpr int LOG_USER_INFO_OFFSET = 168;
inline constexpr int LOG_DATE_OFFSET = 638;
inline constexpr int LOG_MODE_OFFSET = 644;
inline constexpr int LOG_OWN_NUMBER_OFFSET = 646;
