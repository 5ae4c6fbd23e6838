// Contacts and file reading shared by the printing and export tests.
#pragma once
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "model/qso_record.h"

namespace print_test {

// A contact with every field given; the mark is empty.
inline QsoRecord makeContact(int time, const char* call, int rstSent, int numberSent, const char* groupSent,
                             int rstRcvd, int numberRcvd, const char* groupRcvd, int band, int flags) {
    QsoRecord r;
    std::memset(&r, 0, sizeof r);
    r.time = static_cast<uint16_t>(time);
    std::snprintf(r.call, sizeof r.call, "%s", call);
    r.rstSent = static_cast<int16_t>(rstSent);
    r.numberSent = static_cast<int16_t>(numberSent);
    std::snprintf(r.groupSent, sizeof r.groupSent, "%s", groupSent);
    r.rstRcvd = static_cast<int16_t>(rstRcvd);
    r.numberRcvd = static_cast<int16_t>(numberRcvd);
    std::snprintf(r.groupRcvd, sizeof r.groupRcvd, "%s", groupRcvd);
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
