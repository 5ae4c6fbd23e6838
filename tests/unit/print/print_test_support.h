// SPDX-License-Identifier: GPL-3.0-or-later
// Contacts and file reading shared by the printing and export tests.
#pragma once
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "model/qso_record.h"

namespace print_test {

// Copies a text into a record field, cut to the field's size like the
// program's own copies.
template <size_t N>
inline void setText(char (&field)[N], const char* text) {
    size_t n = std::strlen(text);
    if (n > N - 1) n = N - 1;
    std::memcpy(field, text, n);
    field[n] = '\0';
}

// A contact with every field given; the mark is empty.
inline QsoRecord makeContact(int time, const char* call, int rstSent, int numberSent, const char* groupSent,
                             int rstRcvd, int numberRcvd, const char* groupRcvd, int band, int flags) {
    QsoRecord r;
    std::memset(&r, 0, sizeof r);
    r.time = static_cast<uint16_t>(time);
    setText(r.call, call);
    r.rstSent = static_cast<int16_t>(rstSent);
    r.numberSent = static_cast<int16_t>(numberSent);
    setText(r.groupSent, groupSent);
    r.rstRcvd = static_cast<int16_t>(rstRcvd);
    r.numberRcvd = static_cast<int16_t>(numberRcvd);
    setText(r.groupRcvd, groupRcvd);
    r.mark = ' ';
    r.band = static_cast<int16_t>(band);
    r.flags = static_cast<uint8_t>(flags);
    return r;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace print_test
