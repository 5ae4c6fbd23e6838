// SPDX-License-Identifier: GPL-3.0-or-later
// The OHC database in memory: its order, DATABASE.OHC read and written, and
// the two lookups the entry editor and Check Partial make.
#include "files/ohc_database.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "ui/dialogs.h"

OhcState gOhc;

namespace {
// A larger DATABASE.OHC cannot be one this program wrote: only this much of
// it is looked at.
constexpr size_t OHC_FILE_LIMIT = 1u << 20;

unsigned char foldAscii(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// Length of the default prefix, the part of a call the order skips.
size_t prefixLength() { return strnlen(gSettings.defaultPrefix, sizeof gSettings.defaultPrefix); }

const char* skipPrefix(const char* call) {
    size_t length = strnlen(call, OHC_CALL_MAX + 1);
    return call + std::min(prefixLength(), length);
}

bool isBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// An integer as scanf's "%Nd" reads it: blanks, a sign, at most width
// characters in all (width < 0: no limit). The value is held far from
// overflow; the caller checks its range.
bool scanInteger(const char*& p, int width, long& value) {
    while (isBlank(static_cast<unsigned char>(*p))) ++p;
    const char* s = p;
    int used = 0;
    bool negative = false;
    if ((*s == '+' || *s == '-') && width != 1) {
        negative = *s == '-';
        ++s;
        ++used;
    }
    long v = 0;
    int digits = 0;
    while (*s >= '0' && *s <= '9' && (width < 0 || used < width)) {
        if (v < 1000000) v = v * 10 + (*s - '0');
        ++s;
        ++used;
        ++digits;
    }
    if (digits == 0) return false;
    value = negative ? -v : v;
    p = s;
    return true;
}

enum LineResult { LINE_SKIPPED, LINE_REFUSED, LINE_TAKEN };

// One line (without its line feed) as "%10s %3d %d".
LineResult decodeLine(const uint8_t* line, size_t length, OhcEntry& entry) {
    if (length > 0 && line[length - 1] == '\r') --length;  // DOS text line
    size_t start = 0;
    while (start < length && isBlank(line[start])) ++start;
    if (start == length) return LINE_SKIPPED;
    if (length > static_cast<size_t>(OHC_LINE_MAX)) return LINE_REFUSED;
    char text[OHC_LINE_MAX + 1];
    std::memcpy(text, line, length);
    text[length] = 0;  // a NUL byte in the line ends it, as for scanf

    const char* p = text + start;
    const char* call = p;
    while (*p && !isBlank(static_cast<unsigned char>(*p))) ++p;
    size_t callLength = static_cast<size_t>(p - call);
    if (callLength == 0) return LINE_SKIPPED;
    long number = 0, weight = 0;
    if (!scanInteger(p, 3, number)) return LINE_SKIPPED;
    // Digits run on past the width: a damaged number, not two values.
    bool numberRunsOn = *p >= '0' && *p <= '9';
    if (!scanInteger(p, -1, weight)) return LINE_SKIPPED;
    if (numberRunsOn) return LINE_REFUSED;
    // A longer call would leave its rest to be read as the number.
    if (callLength > static_cast<size_t>(OHC_CALL_MAX)) return LINE_REFUSED;
    if (number < 0 || number > OHC_NUMBER_MAX) return LINE_REFUSED;

    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.call, call, callLength);
    entry.number = static_cast<int16_t>(number);
    entry.weight = static_cast<uint8_t>(std::clamp(weight, 1L, static_cast<long>(OHC_WEIGHT_MAX)));
    return LINE_TAKEN;
}
}  // namespace

void resetOhcDatabase() { std::memset(&gOhc, 0, sizeof gOhc); }

int compareOhcCalls(const char* a, const char* b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(skipPrefix(a));
    const unsigned char* y = reinterpret_cast<const unsigned char*>(skipPrefix(b));
    for (;; ++x, ++y) {
        unsigned char cx = foldAscii(*x), cy = foldAscii(*y);
        if (cx != cy) return cx < cy ? -1 : 1;
        if (cx == 0) return 0;
    }
}

bool sameOhcCall(const char* a, const char* b) {
    for (int i = 0; i <= OHC_CALL_MAX; ++i) {
        unsigned char x = foldAscii(static_cast<unsigned char>(a[i]));
        if (x != foldAscii(static_cast<unsigned char>(b[i]))) return false;
        if (x == 0) return true;
    }
    return true;
}

int compareOhcEntries(const OhcEntry& a, const OhcEntry& b) {
    int order = compareOhcCalls(a.call, b.call);
    if (order != 0) return order;
    return static_cast<int>(b.weight) - static_cast<int>(a.weight);
}

void sortOhcEntries(OhcEntry* entries, int count) {
    std::stable_sort(entries, entries + count,
                     [](const OhcEntry& a, const OhcEntry& b) { return compareOhcEntries(a, b) < 0; });
}

void sortOhcDatabase() { sortOhcEntries(gOhc.ohcDatabase, gOhc.ohcCount); }

int decodeOhcText(const uint8_t* data, size_t size, OhcEntry* out, int count, int capacity,
                  OhcDecodeReport& report) {
    report = OhcDecodeReport{};
    size_t at = 0;
    while (at < size) {
        size_t end = at;
        while (end < size && data[end] != '\n') ++end;
        OhcEntry entry;
        switch (decodeLine(data + at, end - at, entry)) {
            case LINE_SKIPPED: break;
            case LINE_REFUSED: ++report.refused; break;
            case LINE_TAKEN:
                if (count < capacity)
                    out[count++] = entry;
                else
                    ++report.dropped;
                break;
        }
        at = end + 1;
    }
    return count;
}

int formatOhcLine(const OhcEntry& entry, char* out, size_t outSize) {
    char call[OHC_CALL_MAX + 1] = {};
    std::memcpy(call, entry.call, strnlen(entry.call, OHC_CALL_MAX));
    return std::snprintf(out, outSize, "%-10s %-3.3d %d\n", call, entry.number, entry.weight);
}

void readOhcFile(OhcState& db) {
    if (!dosFileExists(OHC_FILE_NAME)) return;  // no database yet
    std::vector<uint8_t> data;
    if (!readWholeFile(OHC_FILE_NAME, data, OHC_FILE_LIMIT + 1)) {
        db.fileIncomplete = true;
        errorBox("%s", "DATABASE.OHC:n lukeminen ei onnistunut!\nDatabasea ei päivitetä."_cp);
        return;
    }
    bool tooLong = data.size() > OHC_FILE_LIMIT;
    OhcDecodeReport report;
    db.ohcCount = decodeOhcText(data.data(), std::min(data.size(), OHC_FILE_LIMIT), db.ohcDatabase, db.ohcCount,
                                OHC_MAX_ENTRIES, report);
    sortOhcEntries(db.ohcDatabase, db.ohcCount);
    if (report.refused > 0)
        errorBox("DATABASE.OHC:\n%d virheellistä riviä jätettiin pois."_cp, report.refused);
    if (report.dropped > 0 || tooLong) {
        db.fileIncomplete = true;
        errorBox("DATABASE.OHC:ssa on yli %d asemaa: loput\njätettiin pois eikä databasea päivitetä."_cp,
                 OHC_MAX_ENTRIES);
    }
}

void loadOhcDatabase(int enabled) {
    if (!enabled) {
        gOhc.ohcCount = 0;
        gOhc.loaded = false;
        gOhc.fileIncomplete = false;
        return;
    }
    gOhc.loaded = true;
    readOhcFile(gOhc);
}

bool writeOhcDatabase() { return writeOhcFile(gOhc); }

bool writeOhcFile(const OhcState& db) {
    std::string text;
    text.reserve(static_cast<size_t>(db.ohcCount) * 20);
    char line[40];
    for (int i = 0; i < db.ohcCount; ++i) {
        int n = formatOhcLine(db.ohcDatabase[i], line, sizeof line);
        text.append(line, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof line) - 1)));
    }
    if (writeFileAtomic(OHC_FILE_NAME, reinterpret_cast<const uint8_t*>(text.data()), text.size()) != 0) {
        errorBox("%s", "DATABASE.OHC:n kirjoittaminen ei onnistunut!"_cp);
        return false;
    }
    return true;
}

int ohcRememberedNumber(const char* call) {
    const OhcEntry* begin = gOhc.ohcDatabase;
    const OhcEntry* end = begin + gOhc.ohcCount;
    OhcEntry key{};
    std::memcpy(key.call, call, strnlen(call, OHC_CALL_MAX));
    // The run of entries that count as this call (prefix skipped), best first.
    const OhcEntry* first = std::lower_bound(
        begin, end, key, [](const OhcEntry& e, const OhcEntry& k) { return compareOhcCalls(e.call, k.call) < 0; });
    if (first == end || compareOhcCalls(first->call, key.call) != 0) return -1;
    // The best-confirmed entry of exactly this call, when the run has one.
    const OhcEntry* chosen = first;
    for (const OhcEntry* e = first; e != end && compareOhcCalls(e->call, key.call) == 0; ++e) {
        if (sameOhcCall(e->call, key.call)) {
            chosen = e;
            break;
        }
    }
    return chosen->number == 0 ? -1 : chosen->number;
}
