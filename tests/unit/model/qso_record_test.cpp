// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "model/qso_record.h"

namespace {
// Checks the 37-byte record format both ways: sample() is encoded and compared with a fixed byte
// table, and the same table is decoded and compared with sample(). Decoding starts from the table
// and not from the encoder's output, so a mistake made alike in both directions cannot cancel out.
// The sample is zeroed first because the bytes after a short text are part of the comparison.
QsoRecord sample() {
    QsoRecord r;
    std::memset(&r, 0, sizeof r);
    r.time = 0x0102;  // 258 = 04:18
    std::strcpy(r.call, "OH2ABC");
    r.rstSent = 599;
    r.numberSent = -1;
    std::strcpy(r.groupSent, "AB  ");
    r.rstRcvd = 59;
    r.numberRcvd = 989;
    std::strcpy(r.groupRcvd, "XYZ12");
    r.mark = '?';
    r.band = 80;
    r.flags = 0x35;
    return r;
}
}  // namespace

TEST(QsoRecord, EncodesEveryFieldAtItsOffset) {
    const uint8_t expected[QSO_RECORD_SIZE] = {
        0x02, 0x01,                                              // time
        'O', 'H', '2', 'A', 'B', 'C', 0, 0, 0, 0, 0,             // call
        0x57, 0x02,                                              // rstSent 599
        0xFF, 0xFF,                                              // numberSent -1
        'A', 'B', ' ', ' ', 0, 0,                                // groupSent
        59, 0,                                                   // rstRcvd
        0xDD, 0x03,                                              // numberRcvd 989
        'X', 'Y', 'Z', '1', '2', 0,                              // groupRcvd
        '?',                                                     // mark
        80, 0,                                                   // band
        0x35,                                                    // flags
    };
    uint8_t out[QSO_RECORD_SIZE];
    // A byte the encoder skipped would stay 0xAA and fail the comparison.
    std::memset(out, 0xAA, sizeof out);
    encodeQsoRecord(sample(), out);
    EXPECT_EQ(0, std::memcmp(expected, out, sizeof out));

    QsoRecord back = decodeQsoRecord(expected);
    EXPECT_TRUE(sameRecord(back, sample()));
    EXPECT_EQ(back.numberRcvd, WDT_NUMBER);
    EXPECT_EQ(back.numberSent, NO_NUMBER);
}

TEST(QsoRecord, DecodeForcesTextTerminators) {
    uint8_t bytes[QSO_RECORD_SIZE];
    // With no NUL anywhere, the decoder has to give up the last byte of each text: 11 bytes hold
    // 10 characters, and 6 hold 5.
    std::memset(bytes, 'W', sizeof bytes);
    QsoRecord r = decodeQsoRecord(bytes);
    EXPECT_EQ(std::strlen(r.call), 10u);
    EXPECT_EQ(std::strlen(r.groupSent), 5u);
    EXPECT_EQ(std::strlen(r.groupRcvd), 5u);
    EXPECT_EQ(r.mark, 'W');
    EXPECT_EQ(r.flags, 'W');
}
