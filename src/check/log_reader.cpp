// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/log_reader.h"

#include <cstring>

#include "check/cabrillo_contacts.h"
#include "check/cabrillo_reader.h"
#include "files/log_file.h"
#include "files/log_file_format.h"
#include "platform/cp437.h"
#include "platform/plain_files.h"

namespace {
// Turns the bytes of one submitted file into a CheckedLog, or into a status and a reason for
// skipping it. readSubmittedLog reads the file up to a size limit, turns away empty files and
// archives, then picks a decoder by content, with the KARVELO header tested before Cabrillo. Both
// decoders fill the same CheckedLog and refuse a log without a station call, while a Cabrillo QSO
// line that fails only adds a note. Operator and contest names become UTF-8 on the way, from CP437
// or through textAsUtf8.
bool sameContestName(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 32) : *a;
        char y = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 32) : *b;
        if (x != y) return false;
        // x equals y here, so one test sees both ends; a shorter name has already failed, its 0
        // against a character.
        if (x == 0) return true;
    }
}

std::string fromCp437(const char* text) { return cp437ToUtf8(text); }

int readKarveloLog(const std::string& path, const std::vector<uint8_t>& data, const ContestRules& rules,
                   const ZoneRule& zone, CheckedLog& out, std::vector<std::string>& notes, std::string& reason) {
    LogImage image;
    // Every record is checked; the scoring takes what the log store holds.
    int failed = decodeLogImage(data, data.size() / QSO_RECORD_SIZE + 1, image);
    // A whole head and no contact is a log too, an empty one.
    if (failed == 17 && data.size() >= static_cast<size_t>(LOG_HEAD_SIZE)) failed = 0;
    // Code 17 gets here only from a file shorter than a whole head.
    if (failed != 0) {
        reason = "KARVELO-loki on vaurioitunut (virhe nro " + std::to_string(failed) + ")";
        return READ_DAMAGED;
    }
    out.source = SOURCE_KARVELO;
    // Capitals change ASCII letters only, so normalising the CP437 bytes before the conversion is
    // harmless. ownCall keeps the call as the file has it.
    out.station = fromCp437(normalisedCall(image.userInfo.ownCall).c_str());
    out.ownCall = image.userInfo.ownCall;
    if (out.station.empty()) {
        reason = "KARVELO-lokista puuttuu oma kutsu";
        return READ_DAMAGED;
    }
    out.name = fromCp437(image.userInfo.operatorName);
    out.contestName = fromCp437(image.contestName);
    // Compared while both names are CP437. A log that names no contest gives no note, and a
    // different contest is only noted: its contacts are still read.
    if (image.contestName[0] && !sameContestName(image.contestName, rules.name))
        notes.push_back(path + ": loki on kilpailusta \"" + out.contestName + "\"; se tarkistetaan kilpailun \"" +
                        fromCp437(rules.name) + "\" säännöin"_utf8);
    // The year is stored as years since 1900: 95 gives 1995, 126 gives 2026.
    LogTimeWalk walk = startLogTimeWalk(CivilDate{1900 + image.year, image.month, image.day}, zone);
    out.contacts.reserve(image.records.size());
    int position = 0;
    for (const QsoRecord& record : image.records) {
        CheckedContact c{};
        c.record = record;
        c.record.flags = 0;
        c.line = ++position;
        // The walk carries its state from record to record, so every record must pass through it
        // once, in file order.
        nextLogMoment(walk, record.time, c.local, c.utc);
        // Keeps the minute of the day: a stored 1500 becomes 60, which is 01:00. The walk gets the
        // unreduced value.
        c.record.time = static_cast<uint16_t>(record.time % (24 * 60));
        out.contacts.push_back(c);
    }
    return READ_LOG;
}

int readCabrilloLog(const std::string& path, const std::vector<uint8_t>& data, const ContestRules& rules,
                    const ZoneRule& zone, CheckedLog& out, std::vector<std::string>& notes, std::string& reason) {
    CabrilloLog log;
    readCabrillo(data.data(), data.size(), log);
    out.source = SOURCE_CABRILLO;
    out.station = normalisedCall(log.callsign.c_str());
    if (out.station.empty()) {
        reason = "Cabrillo-lokista puuttuu CALLSIGN:";
        return READ_DAMAGED;
    }
    if (!looksLikeCall(out.station)) {
        reason = "Cabrillo-lokin CALLSIGN: \"" + textAsUtf8(out.station) + "\" ei ole kutsu";
        return READ_DAMAGED;
    }
    out.ownCall = out.station;
    out.name = textAsUtf8(log.name);
    out.contestName = textAsUtf8(log.contest);
    for (const CabrilloProblem& p : log.problems)
        notes.push_back(path + ":" + std::to_string(p.line) + ": QSO-rivi ohitetaan: " + textAsUtf8(p.reason));
    // A second sieve: these lines were parsed, but cabrilloContact can still refuse one. If it
    // refuses them all, the result is still READ_LOG, with no contacts.
    for (const CabrilloQso& q : log.qsos) {
        CheckedContact c;
        std::string why;
        if (!cabrilloContact(q, rules, zone, c, why)) {
            notes.push_back(path + ":" + std::to_string(q.line) + ": QSO-rivi ohitetaan: " + textAsUtf8(why));
            continue;
        }
        out.contacts.push_back(c);
    }
    if (!log.endSeen) notes.push_back(path + ": Cabrillo-lokista puuttuu END-OF-LOG:");
    return READ_LOG;
}
}  // namespace

// Goes through the bytes from left to right. A sequence of the right form is copied whole;
// otherwise just one byte is converted and the scan resumes at the next, so a stray byte doesn't
// swallow the text after it.
std::string textAsUtf8(const std::string& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so 2 bytes. A byte that
        // can't start a sequence gets 0.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length test comes first and keeps bytes[i + k] inside the string.
        bool valid = len > 0 && i + len <= bytes.size();
        for (size_t k = 1; valid && k < len; ++k)
            valid = (static_cast<unsigned char>(bytes[i + k]) >> 6) == 2;
        if (valid && c >= 0x20) {
            out.append(bytes, i, len);
            i += len;
        } else if (c < 0x20) {
            out += ' ';  // control characters of a header value
            ++i;
        } else {
            // Only bytes from 0x80 up get here, and two bytes hold each: 0xE4 (ä in Latin-1)
            // becomes 0xC3 0xA4.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
            ++i;
        }
    }
    return out;
}

// "  oh1abc " gives "OH1ABC". Blanks inside the call stay, and a call of blanks alone gives "",
// which both decoders take as missing.
std::string normalisedCall(const char* call) {
    std::string out;
    for (const char* p = call; *p; ++p) {
        char c = *p;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        out += c;
    }
    size_t a = out.find_first_not_of(' ');
    // Without this return, substr would throw on a start of npos.
    if (a == std::string::npos) return "";
    size_t b = out.find_last_not_of(' ');
    return out.substr(a, b - a + 1);
}

int readSubmittedLog(const std::string& path, const ContestRules& rules, const ZoneRule& zone, CheckedLog& out,
                     std::vector<std::string>& notes, std::string& reason) {
    // Clears whatever the caller's object held, so the decoders can append to contacts.
    out = CheckedLog{};
    out.path = path;
    std::vector<uint8_t> data;
    bool truncated = false;
    int err = readFileBytes(path, data, MAX_LOG_FILE_BYTES, truncated);
    if (err != 0) {
        reason = "tiedostoa ei voi lukea: " + errorText(err);
        return READ_DAMAGED;
    }
    // data then holds only the start of the file, which must not pass for a complete, shorter log.
    if (truncated) {
        reason = "tiedosto on liian suuri lokiksi";
        return READ_NOT_LOG;
    }
    // Said plainly, for what often lands among the logs that came by e-mail.
    if (data.empty()) {
        reason = "tiedosto on tyhjä"_utf8;
        return READ_NOT_LOG;
    }
    static const uint8_t ZIP[] = {'P', 'K', 3, 4};
    if (data.size() >= sizeof ZIP && std::memcmp(data.data(), ZIP, sizeof ZIP) == 0) {
        reason = "tiedosto on ZIP-arkisto; pura se ja tarkista sen tiedostot";
        return READ_NOT_LOG;
    }
    // The choice is final: a KARVELO log that fails to decode is reported as damaged and not tried
    // as Cabrillo.
    if (hasLogFileHeader(data.data(), data.size()))
        return readKarveloLog(path, data, rules, zone, out, notes, reason);
    if (looksLikeCabrillo(data.data(), data.size()))
        return readCabrilloLog(path, data, rules, zone, out, notes, reason);
    reason = "tiedosto ei ole KARVELO- eikä Cabrillo-loki"_utf8;
    return READ_NOT_LOG;
}
