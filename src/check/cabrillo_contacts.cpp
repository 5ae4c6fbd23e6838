// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/cabrillo_contacts.h"
#include "platform/cp437.h"

#include <cstdlib>
#include <cstring>

namespace {
// The placeholder the export writes for an empty report or exchange field,
// so that every QSO line of a log has the same number of fields.
constexpr char EMPTY_FIELD[] = "-";

struct BandRange {
    int lowKhz, highKhz, band;
};
// kHz ranges of the HF amateur bands (band = metres as the rules give them).
const BandRange HF_BANDS[] = {
    {1800, 2000, 160}, {3500, 4000, 80},    {7000, 7300, 40},    {10100, 10150, 30}, {14000, 14350, 20},
    {18068, 18168, 17}, {21000, 21450, 15}, {24890, 24990, 12}, {28000, 29700, 10}, {50000, 54000, 6},
    {144000, 148000, 2}, {430000, 440000, 70}, {1240000, 1300000, 23},
};
// VHF band designators of Cabrillo.
const struct {
    const char* text;
    int band;
} DESIGNATORS[] = {{"50", 6}, {"144", 2}, {"432", 70}, {"1.2G", 23}, {"1.2g", 23}};

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool parseDate(const std::string& s, int& y, int& m, int& d) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    std::string ys = s.substr(0, 4), ms = s.substr(5, 2), ds = s.substr(8, 2);
    if (!allDigits(ys) || !allDigits(ms) || !allDigits(ds)) return false;
    y = std::atoi(ys.c_str());
    m = std::atoi(ms.c_str());
    d = std::atoi(ds.c_str());
    return y >= 1900 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

bool parseTime(const std::string& s, int& minuteOfDay) {
    if (s.size() != 4 || !allDigits(s)) return false;
    int h = (s[0] - '0') * 10 + (s[1] - '0');
    int mi = (s[2] - '0') * 10 + (s[3] - '0');
    if (h > 23 || mi > 59) return false;
    minuteOfDay = h * 60 + mi;
    return true;
}

bool validCall(const std::string& s) {
    if (s.size() < 3 || s.size() > 10) return false;
    bool digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') digit = true;
        else if (!((c >= 'A' && c <= 'Z') || c == '/')) return false;
    }
    return digit;
}

bool parseReport(const std::string& s, int16_t& out) {
    if (s == EMPTY_FIELD) {
        out = 0;
        return true;
    }
    if (!allDigits(s) || s.size() > 3) return false;
    out = static_cast<int16_t>(std::atoi(s.c_str()));
    return true;
}

bool parseNumber(const std::string& s, const ContestRules& rules, int16_t& out) {
    if (s == EMPTY_FIELD) {
        out = NO_NUMBER;
        return true;
    }
    if (s == "WDT" || s == "wdt") {
        out = WDT_NUMBER;
        return true;
    }
    if (s == "TRA" || s == "tra") {
        out = TRA_NUMBER;
        return true;
    }
    if (!allDigits(s) || s.size() > 4) return false;
    int n = std::atoi(s.c_str());
    // 0 is a real number only for the two-digit serial.
    out = (n == 0 && rules.numberType != 2) ? NO_NUMBER : static_cast<int16_t>(n);
    return true;
}

// A group as the entry row keeps it: the five columns, blanks after the text.
bool parseGroup(const std::string& s, char out[6]) {
    std::memset(out, 0, 6);
    if (s == EMPTY_FIELD) return true;
    if (s.size() > 5) return false;
    std::memset(out, ' ', 5);
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = (s[i] >= 'a' && s[i] <= 'z') ? static_cast<char>(s[i] - 32) : s[i];
    return true;
}

// Reads one side's fields into the report, number and group of the record.
bool readExchange(const std::vector<std::string>& f, const ContestRules& rules, int16_t& rst, int16_t& number,
                  char group[6], std::string& reason) {
    bool hasNumber = rules.messageContent & 1;
    bool hasGroup = rules.messageContent & 2;
    if (!hasNumber && !hasGroup) hasNumber = true;  // a damaged value counts as the number alone
    size_t parts = (hasNumber ? 1 : 0) + (hasGroup ? 1 : 0);
    size_t at = 0;
    rst = 0;
    number = NO_NUMBER;
    std::memset(group, 0, 6);
    if (f.size() == parts + 1) {
        if (!parseReport(f[0], rst)) {
            reason = "raportti \"" + f[0] + "\" ei ole luku";
            return false;
        }
        at = 1;
    } else if (f.size() != parts) {
        reason = "kenttiä on "_utf8 + std::to_string(f.size()) + ", kilpailun sanomassa " + std::to_string(parts) +
                 " (ja raportti)";
        return false;
    }
    if (hasNumber) {
        if (!parseNumber(f[at], rules, number)) {
            reason = "numero \"" + f[at] + "\" ei ole luku";
            return false;
        }
        ++at;
    }
    if (hasGroup && !parseGroup(f[at], group)) {
        reason = "ryhmä \""_utf8 + f[at] + "\" on yli 5 merkkiä"_utf8;
        return false;
    }
    return true;
}
}  // namespace

int bandOfCabrilloFrequency(const std::string& text) {
    for (const auto& d : DESIGNATORS)
        if (text == d.text) return d.band;
    if (!allDigits(text) || text.size() > 7) return 0;
    long khz = std::atol(text.c_str());
    for (const BandRange& r : HF_BANDS)
        if (khz >= r.lowKhz && khz <= r.highKhz) return r.band;
    return 0;
}

bool cabrilloContact(const CabrilloQso& qso, const ContestRules& rules, const ZoneRule& zone, CheckedContact& out,
                     std::string& reason) {
    out = CheckedContact{};
    out.line = qso.line;
    QsoRecord& r = out.record;
    r.mark = ' ';
    r.band = static_cast<int16_t>(bandOfCabrilloFrequency(qso.frequency));
    if (r.band == 0) {
        reason = "taajuus \"" + qso.frequency + "\" ei ole radioamatöörialueella"_utf8;
        return false;
    }
    int y = 0, m = 0, d = 0, minuteOfDay = 0;
    if (!parseDate(qso.date, y, m, d)) {
        reason = "päivämäärä \""_utf8 + qso.date + "\" ei ole muotoa VVVV-KK-PP";
        return false;
    }
    if (!parseTime(qso.time, minuteOfDay)) {
        reason = "aika \"" + qso.time + "\" ei ole muotoa TTMM";
        return false;
    }
    if (!validCall(qso.workedCall)) {
        reason = "kutsu \"" + qso.workedCall + "\" ei ole kutsu";
        return false;
    }
    if (!readExchange(qso.sent, rules, r.rstSent, r.numberSent, r.groupSent, reason)) {
        reason = "lähetetty sanoma: "_utf8 + reason;
        return false;
    }
    if (!readExchange(qso.received, rules, r.rstRcvd, r.numberRcvd, r.groupRcvd, reason)) {
        reason = "vastaanotettu sanoma: " + reason;
        return false;
    }
    std::memcpy(r.call, qso.workedCall.c_str(), qso.workedCall.size() + 1);
    out.utc = minutesOfCivil(y, m, d, minuteOfDay);
    out.local = localOfUtc(out.utc, zone);
    int64_t dayMinutes = out.local % (24 * 60);
    if (dayMinutes < 0) dayMinutes += 24 * 60;
    r.time = static_cast<uint16_t>(dayMinutes);
    return true;
}
