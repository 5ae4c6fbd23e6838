// SPDX-License-Identifier: GPL-3.0-or-later
// One contact. In memory a plain record; in the log file and the FastSave
// file 37 bytes, written and read field by field (encodeQsoRecord).
//
// OFFSET SIZE FIELD
//      0    2 time        u16, minutes after midnight (log time)
//      2   11 call        NUL-terminated, at most 10 characters
//     13    2 rstSent     i16, 0 = empty
//     15    2 numberSent  i16, -1 = none
//     17    6 groupSent   NUL-terminated, at most 5 characters
//     23    2 rstRcvd     i16, 0 = empty
//     25    2 numberRcvd  i16, -1 = none, 989 "WDT", 988 "TRA"
//     27    6 groupRcvd   NUL-terminated, at most 5 characters
//     33    1 mark        one character, space when empty
//     34    2 band        i16, metres
//     36    1 flags       written only by scoring
#pragma once
#include <cstdint>

inline constexpr int QSO_RECORD_SIZE = 37;
inline constexpr int16_t NO_NUMBER = -1;
inline constexpr int16_t WDT_NUMBER = 989;
inline constexpr int16_t TRA_NUMBER = 988;

// flags
inline constexpr uint8_t FLAG_POINTS_MASK = 0x0F;
inline constexpr uint8_t FLAG_DUPE = 0x10;
inline constexpr uint8_t FLAG_COUNTED = 0x20;
inline constexpr uint8_t FLAG_NEW_MULT = 0x40;
inline constexpr uint8_t FLAG_RECOUNT_MARK = 0x80;

struct QsoRecord {
    uint16_t time;
    char call[11];
    int16_t rstSent;
    int16_t numberSent;
    char groupSent[6];
    int16_t rstRcvd;
    int16_t numberRcvd;
    char groupRcvd[6];
    char mark;
    int16_t band;
    uint8_t flags;
};

// Field numbers as the entry row knows them.
enum FieldId {
    FIELD_TIME = 0,
    FIELD_CALL = 1,
    FIELD_RST_SENT = 2,
    FIELD_NUMBER_SENT = 3,
    FIELD_GROUP_SENT = 4,
    FIELD_RST_RCVD = 5,
    FIELD_NUMBER_RCVD = 6,
    FIELD_GROUP_RCVD = 7,
    FIELD_MARK = 8,
    FIELD_BAND = 9,
};

void encodeQsoRecord(const QsoRecord& record, uint8_t out[QSO_RECORD_SIZE]);
// Decodes 37 bytes; text fields get their terminator forced so that a damaged
// file can never give an unterminated text.
QsoRecord decodeQsoRecord(const uint8_t in[QSO_RECORD_SIZE]);

bool sameRecord(const QsoRecord& a, const QsoRecord& b);
