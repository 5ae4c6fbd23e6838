// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/cabrillo_contacts.h"

#include <cstdlib>
#include <cstring>

#include "check/log_reader.h"
#include "model/cabrillo_fields.h"
#include "platform/cp437.h"

namespace {
// Turns the text fields of one split QSO line into a binary contact record. cabrilloContact checks
// band, date, time and worked call in that order, then has readExchange read the sent and the
// received side by the same rules. The first failure stops the work and leaves its reason in
// Finnish. The small parsers return false for a malformed field, while an empty report or group
// counts as not given and passes.
bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The length test comes first so that the fixed positions exist. allDigits then refuses signs and
// blanks, which atoi would accept.
bool parseDate(const std::string& s, int& y, int& m, int& d) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    std::string ys = s.substr(0, 4), ms = s.substr(5, 2), ds = s.substr(8, 2);
    if (!allDigits(ys) || !allDigits(ms) || !allDigits(ds)) return false;
    y = std::atoi(ys.c_str());
    m = std::atoi(ms.c_str());
    d = std::atoi(ds.c_str());
    return y >= 1900 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// Gives minutes from midnight: "0930" becomes 9 * 60 + 30 = 570, and "2400" is refused.
bool parseTime(const std::string& s, int& minuteOfDay) {
    if (s.size() != 4 || !allDigits(s)) return false;
    int h = (s[0] - '0') * 10 + (s[1] - '0');
    int mi = (s[2] - '0') * 10 + (s[3] - '0');
    if (h > 23 || mi > 59) return false;
    minuteOfDay = h * 60 + mi;
    return true;
}

// An empty value is accepted and leaves 0. At most three digits pass, so the value always fits the
// 16-bit field.
bool parseReport(const std::string& field, int16_t& out) {
    std::string value = cabrilloFieldValue(field);
    out = 0;
    if (value.empty()) return true;
    if (!allDigits(value) || value.size() > 3) return false;
    out = static_cast<int16_t>(std::atoi(value.c_str()));
    return true;
}

bool parseNumber(const std::string& field, const ContestRules& rules, int16_t& out) {
    int n = cabrilloNumberValue(cabrilloFieldValue(field), rules.extraOption);
    if (n == CABRILLO_BAD_NUMBER) return false;
    // 0 is a real number only for the two-digit serial.
    out = (n == 0 && rules.numberType != 2) ? NO_NUMBER : static_cast<int16_t>(n);
    return true;
}

// A group as the entry row keeps it: the five columns in code page 437,
// blanks after the text ('_' in the field stands for a blank inside it). A
// group may hold letters such as Ä, in UTF-8 or, from older loggers, Latin-1:
// it is five characters, not five bytes.
bool parseGroup(const std::string& field, char out[6]) {
    // An empty group stays all zero bytes, which differs from a given group padded with blanks.
    std::memset(out, 0, 6);
    std::string value = utf8ToCp437(textAsUtf8(cabrilloFieldValue(field)));
    if (value.empty()) return true;
    // Measured after the conversion to code page 437, where a character is one byte; in UTF-8 an Ä
    // would count as two.
    if (value.size() > 5) return false;
    // Only five bytes are blanked; the sixth keeps its zero and ends the string.
    std::memset(out, ' ', 5);
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        // A value "ab_1" is stored as "AB 1 ". Only a to z are raised here; other letters pass
        // unchanged.
        out[i] = c == '_' ? ' ' : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return true;
}

// Reads one side's fields into the report, number and group of the record.
bool readExchange(const std::vector<std::string>& f, const ContestRules& rules, int16_t& rst, int16_t& number,
                  char group[6], std::string& reason) {
    // These defaults remain for any part the layout does not have.
    rst = 0;
    number = NO_NUMBER;
    std::memset(group, 0, 6);
    // The count of fields decides which layout applies, and so whether a report is among them; a
    // layout count of 0 means that none fits.
    CabrilloSideLayout layout = cabrilloLayoutOfCount(rules.messageContent, static_cast<int>(f.size()));
    if (layout.count == 0) {
        reason = "kenttiä on "_utf8 + std::to_string(f.size()) + ", kilpailun sanomassa " +
                 std::to_string(cabrilloWrittenLayout(rules.messageContent).count - 1) + " (ja raportti)";
        return false;
    }
    // A negative position means the part is absent from this layout, so its parser is not called.
    if (layout.report >= 0 && !parseReport(f[static_cast<size_t>(layout.report)], rst)) {
        reason = "raportti \"" + f[static_cast<size_t>(layout.report)] + "\" ei ole luku";
        return false;
    }
    if (layout.number >= 0 && !parseNumber(f[static_cast<size_t>(layout.number)], rules, number)) {
        reason = "numero \"" + f[static_cast<size_t>(layout.number)] + "\" ei ole luku";
        return false;
    }
    if (layout.group >= 0 && !parseGroup(f[static_cast<size_t>(layout.group)], group)) {
        reason = "ryhmä \""_utf8 + f[static_cast<size_t>(layout.group)] + "\" on yli 5 merkkiä"_utf8;
        return false;
    }
    return true;
}
}  // namespace

// Lower case fails, so the caller must pass capitals; readQsoLine has already raised the worked
// call. The limit of 10 characters also bounds the copy into the record in cabrilloContact.
bool looksLikeCall(const std::string& s) {
    if (s.size() < 3 || s.size() > 10) return false;
    bool digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') digit = true;
        else if (!((c >= 'A' && c <= 'Z') || c == '/')) return false;
    }
    return digit;
}

bool cabrilloContact(const CabrilloQso& qso, const ContestRules& rules, const ZoneRule& zone, CheckedContact& out,
                     std::string& reason) {
    // The result is cleared first and filled step by step, so after a false return it holds only
    // part of a contact and must not be used.
    out = CheckedContact{};
    out.line = qso.line;
    QsoRecord& r = out.record;
    r.mark = ' ';
    r.band = static_cast<int16_t>(bandOfCabrilloFrequency(qso.frequency));
    // Band 0 means the frequency belongs to no known band.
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
    if (!looksLikeCall(qso.workedCall)) {
        reason = "kutsu \"" + qso.workedCall + "\" ei ole kutsu";
        return false;
    }
    if (!readExchange(qso.sent, rules, r.rstSent, r.numberSent, r.groupSent, reason)) {
        // readExchange does not know which side it reads, so the side is put before its reason
        // here.
        reason = "lähetetty sanoma: "_utf8 + reason;
        return false;
    }
    if (!readExchange(qso.received, rules, r.rstRcvd, r.numberRcvd, r.groupRcvd, reason)) {
        reason = "vastaanotettu sanoma: " + reason;
        return false;
    }
    // looksLikeCall has limited the call to 10 characters, so at most 11 bytes are copied, the
    // ending zero included.
    std::memcpy(r.call, qso.workedCall.c_str(), qso.workedCall.size() + 1);
    out.utc = minutesOfCivil(y, m, d, minuteOfDay);
    out.local = localOfUtc(out.utc, zone);
    int64_t dayMinutes = out.local % (24 * 60);
    // The remainder of a negative number is negative in C++. A local moment of -30 becomes 1410,
    // that is 23:30, before the cast to unsigned.
    if (dayMinutes < 0) dayMinutes += 24 * 60;
    r.time = static_cast<uint16_t>(dayMinutes);
    return true;
}
