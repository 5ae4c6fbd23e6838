// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/cabrillo_reader.h"
#include "platform/cp437.h"

#include <cstring>

#include "model/cabrillo_fields.h"

namespace {
constexpr size_t MAX_FIELDS = 40;  // far more than any QSO line has

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string upperText(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = upperAscii(c);
    return out;
}

std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

// Calls fn(line) for each line of a file (LF, CR LF or a lone CR ends one),
// without its end.
template <typename Fn>
void forEachLine(const uint8_t* data, size_t size, Fn fn) {
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '\n' && data[i] != '\r') continue;
        fn(std::string(reinterpret_cast<const char*>(data) + start, i - start));
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < size) fn(std::string(reinterpret_cast<const char*>(data) + start, size - start));
}

// The tag of a header line ("CALLSIGN") and its value; false for no tag.
bool splitTag(const std::string& line, std::string& tag, std::string& value) {
    size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 40) return false;
    for (size_t k = 0; k < colon; ++k) {
        char c = upperAscii(line[k]);
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    tag = upperText(line.substr(0, colon));
    value = trimmed(line.substr(colon + 1));
    return true;
}

size_t firstTextAt(const uint8_t* data, size_t size) {
    size_t i = 0;
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) i = 3;  // UTF-8 byte-order mark
    while (i < size && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
    return i;
}

void readQsoLine(const std::string& value, int line, CabrilloLog& out) {
    std::vector<std::string> f = cabrilloSplitFields(value);
    // frequency mode date time own-call, then 2k + 1 fields (k sent, the
    // call, k received) and maybe a transmitter number.
    if (f.size() > MAX_FIELDS) {
        out.problems.push_back({line, "liikaa kenttiä"_utf8});
        return;
    }
    if (f.size() < 8) {
        out.problems.push_back({line, "liian vähän kenttiä"_utf8});
        return;
    }
    size_t rest = f.size() - 5;
    size_t k = (rest % 2 == 1) ? (rest - 1) / 2 : (rest - 2) / 2;
    CabrilloQso q;
    q.line = line;
    q.frequency = f[0];
    q.mode = upperText(f[1]);
    q.date = f[2];
    q.time = f[3];
    q.ownCall = upperText(f[4]);
    for (size_t i = 0; i < k; ++i) q.sent.push_back(f[5 + i]);
    q.workedCall = upperText(f[5 + k]);
    for (size_t i = 0; i < k; ++i) q.received.push_back(f[6 + k + i]);
    out.qsos.push_back(std::move(q));
}
}  // namespace

bool looksLikeCabrillo(const uint8_t* data, size_t size) {
    size_t i = firstTextAt(data, size);
    static const char TAG[] = "START-OF-LOG:";
    const size_t n = sizeof TAG - 1;
    if (size - i < n) return false;
    for (size_t k = 0; k < n; ++k)
        if (upperAscii(static_cast<char>(data[i + k])) != TAG[k]) return false;
    return true;
}

bool readCabrillo(const uint8_t* data, size_t size, CabrilloLog& out) {
    out = CabrilloLog{};
    if (!looksLikeCabrillo(data, size)) return false;
    size_t skip = firstTextAt(data, size);
    // Line numbers count the lines skipped before the first tag.
    int lineNumber = 1;
    for (size_t i = 0; i < skip; ++i)
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= skip || data[i + 1] != '\n'))) ++lineNumber;
    forEachLine(data + skip, size - skip, [&](const std::string& line) {
        int number = lineNumber++;
        std::string tag, value;
        if (out.endSeen || !splitTag(line, tag, value)) return;  // free text, a blank line, or past the end
        if (tag == "START-OF-LOG") out.version = value;
        else if (tag == "END-OF-LOG") out.endSeen = true;
        else if (tag == "CALLSIGN") out.callsign = upperText(value);
        else if (tag == "NAME") out.name = value;
        else if (tag == "CONTEST") out.contest = value;
        else if (tag == "CLAIMED-SCORE") out.claimedScore = value;
        else if (tag == "QSO") readQsoLine(value, number, out);
    });
    return true;
}
