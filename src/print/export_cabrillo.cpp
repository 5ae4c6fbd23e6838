// SPDX-License-Identifier: GPL-3.0-or-later
// The Cabrillo 3.0 export: a header of tags from the user information and
// the score, one "QSO:" line per contact in fixed columns, "END-OF-LOG:".
//
// QSO line columns (1-based):
//   1-4 "QSO:"   6-10 frequency (kHz, or the VHF band)   12-13 CW / PH
//   15-24 date   26-29 time (UTC)   31-43 own call   45-47 RST sent
//   49-   exchange sent, then the station's call (13), RST received (3) and
//   the exchange received; an exchange is at least 6 columns wide, and as
//   wide as the contest's message needs ("001 KALLE").
// The fields, their order and the "-" of an empty one are
// model/cabrillo_fields.h's, which the log checker reads back.
#include <algorithm>
#include <cstdio>
#include <string>

#include "model/cabrillo_fields.h"
#include "model/contest_rules.h"
#include "model/display_format.h"
#include "model/log_store.h"
#include "model/program_version.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "print/ascii_text.h"
#include "print/export_cabrillo_adif.h"
#include "rules/scoring.h"

namespace {

const UtcExportFormat CABRILLO_FORMAT = {"Talleta Cabrillo-muodossa", "Cabrillo-tiedoston nimi:", ".LOG",
                                         cabrilloText};

constexpr int CALL_COLUMNS = 13;
constexpr int MIN_EXCHANGE_COLUMNS = 6;

const struct {
    int maxWatts;
    const char* category;
} POWER_CATEGORIES[] = {{5, "QRP"}, {100, "LOW"}};

// A report as the log window shows it (two digits in SSB); "-" for none.
std::string reportField(int report) { return cabrilloField(formatRst(report)); }

int exchangeColumns() {
    int parts = messageParts(currentRules().messageContent);
    int columns = parts == (MESSAGE_NUMBER | MESSAGE_GROUP) ? 3 + 1 + 5 : parts == MESSAGE_GROUP ? 5 : 3;
    return std::max(columns, MIN_EXCHANGE_COLUMNS);
}

std::string exchange(int number, const char* group) {
    int parts = messageParts(currentRules().messageContent);
    std::string numberText = cabrilloField(cabrilloNumberText(number, currentRules().extraOption));
    std::string groupText = cabrilloField(asciiText(group));
    if (parts == MESSAGE_NUMBER) return numberText;
    if (parts == MESSAGE_GROUP) return groupText;
    numberText.resize(std::max<size_t>(numberText.size(), 3), ' ');
    return numberText + " " + groupText;
}

void appendTag(std::string& out, const char* tag, const std::string& value) {
    out += tag;
    out += ": ";
    out += value;
    out += '\n';
}

}  // namespace

const char* cabrilloPowerCategory(int watts) {
    if (watts <= 0) return nullptr;
    for (const auto& row : POWER_CATEGORIES)
        if (watts <= row.maxWatts) return row.category;
    return "HIGH";
}

std::string cabrilloQsoLine(const QsoRecord& qso, const UtcStamp& utc) {
    const char* frequency = cabrilloFrequencyOfBand(qso.band);
    int width = exchangeColumns();
    char line[256];
    std::snprintf(line, sizeof line, "QSO: %5s %-2s %04d-%02d-%02d %02d%02d %-*s %3s %-*s %-*s %3s %-*s",
                  frequency ? frequency : "0", gLog.contestMode == 0 ? "CW" : "PH", utc.date.year,
                  utc.date.month, utc.date.day, utc.hour, utc.minute, CALL_COLUMNS,
                  cabrilloField(asciiText(gUserInfo.ownCall)).c_str(), reportField(qso.rstSent).c_str(), width,
                  exchange(qso.numberSent, qso.groupSent).c_str(), CALL_COLUMNS,
                  cabrilloField(asciiText(qso.call)).c_str(), reportField(qso.rstRcvd).c_str(), width,
                  exchange(qso.numberRcvd, qso.groupRcvd).c_str());
    std::string text = line;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text + "\n";
}

std::string cabrilloText(const UtcExportChoice& choice) {
    std::string out;
    appendTag(out, "START-OF-LOG", "3.0");
    appendTag(out, "CONTEST", asciiText(choice.contestName));
    appendTag(out, "CALLSIGN", asciiText(gUserInfo.ownCall));
    appendTag(out, "CATEGORY-OPERATOR", "SINGLE-OP");
    appendTag(out, "CATEGORY-MODE", gLog.contestMode == 0 ? "CW" : "SSB");
    if (const char* power = cabrilloPowerCategory(gUserInfo.powerWatts)) appendTag(out, "CATEGORY-POWER", power);
    appendTag(out, "CLAIMED-SCORE", std::to_string(gScoring.totals.score));
    if (gUserInfo.operatorName[0]) appendTag(out, "NAME", asciiText(gUserInfo.operatorName));
    for (const char* line : {gUserInfo.address1, gUserInfo.address2, gUserInfo.address3})
        if (line[0]) appendTag(out, "ADDRESS", asciiText(line));
    appendTag(out, "CREATED-BY", std::string("KARVELO ") + PROGRAM_VERSION);
    UtcWalk walk = startExportUtcWalk(choice);
    int n = contactCount();
    for (int i = 0; i < n; ++i) {
        const QsoRecord& qso = recordAt(i);
        out += cabrilloQsoLine(qso, nextUtcStamp(walk, qso.time));
    }
    out += "END-OF-LOG:\n";
    return out;
}

bool exportCabrillo() { return runUtcExport(CABRILLO_FORMAT); }
