// SPDX-License-Identifier: GPL-3.0-or-later
// The 37-byte form of a contact, written and read field by field.
#include "model/qso_record.h"

#include <cstring>

#include "platform/le_bytes.h"

namespace {
// Copies a text up to its terminator and zero-fills the rest of the field.
void putText(uint8_t* out, const char* text, int size) {
    int i = 0;
    for (; i < size - 1 && text[i]; ++i) out[i] = static_cast<uint8_t>(text[i]);
    for (; i < size; ++i) out[i] = 0;
}

// Reads a text field as stored; the last byte is always the terminator.
void getText(char* text, const uint8_t* in, int size) {
    for (int i = 0; i < size - 1; ++i) text[i] = static_cast<char>(in[i]);
    text[size - 1] = 0;
}
}  // namespace

void encodeQsoRecord(const QsoRecord& r, uint8_t out[QSO_RECORD_SIZE]) {
    putU16(out + 0, r.time);
    putText(out + 2, r.call, sizeof r.call);
    putI16(out + 13, r.rstSent);
    putI16(out + 15, r.numberSent);
    putText(out + 17, r.groupSent, sizeof r.groupSent);
    putI16(out + 23, r.rstRcvd);
    putI16(out + 25, r.numberRcvd);
    putText(out + 27, r.groupRcvd, sizeof r.groupRcvd);
    out[33] = static_cast<uint8_t>(r.mark);
    putI16(out + 34, r.band);
    out[36] = r.flags;
}

QsoRecord decodeQsoRecord(const uint8_t in[QSO_RECORD_SIZE]) {
    QsoRecord r;
    std::memset(&r, 0, sizeof r);
    r.time = getU16(in + 0);
    getText(r.call, in + 2, sizeof r.call);
    r.rstSent = getI16(in + 13);
    r.numberSent = getI16(in + 15);
    getText(r.groupSent, in + 17, sizeof r.groupSent);
    r.rstRcvd = getI16(in + 23);
    r.numberRcvd = getI16(in + 25);
    getText(r.groupRcvd, in + 27, sizeof r.groupRcvd);
    r.mark = static_cast<char>(in[33]);
    r.band = getI16(in + 34);
    r.flags = in[36];
    return r;
}

// Field by field, so that struct padding never takes part.
bool sameRecord(const QsoRecord& a, const QsoRecord& b) {
    uint8_t x[QSO_RECORD_SIZE], y[QSO_RECORD_SIZE];
    encodeQsoRecord(a, x);
    encodeQsoRecord(b, y);
    return std::memcmp(x, y, QSO_RECORD_SIZE) == 0;
}
