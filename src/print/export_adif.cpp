// SPDX-License-Identifier: GPL-3.0-or-later
// The ADIF 3.1 export (the .ADI form): a header naming the program and the
// creation time, then one record per contact, each field "<NAME:length>"
// followed by that many bytes, the record ending in "<EOR>".
//
// Serial numbers go into STX / SRX; municipality numbers, "WDT"/"TRA" and the
// groups are texts and go into STX_STRING / SRX_STRING ("091 KALLE").
#include <cstdio>
#include <string>

#include "model/cabrillo_fields.h"
#include "model/contest_rules.h"
#include "model/display_format.h"
#include "model/log_store.h"
#include "model/program_version.h"
#include "model/settings.h"
#include "platform/time_zone.h"
#include "print/ascii_text.h"
#include "print/export_cabrillo_adif.h"

namespace {

// The clock is read when the text is made, so CREATED_TIMESTAMP is the moment of the export.
const UtcExportFormat ADIF_FORMAT = {"Talleta ADIF-muodossa", "ADIF-tiedoston nimi:", ".ADI",
                                     [](const UtcExportChoice& choice) { return adifText(choice, programClockUtc()); }};

constexpr const char* ADIF_VERSION = "3.1.4";

const struct {
    int band;  // metres, 70 = 70 cm, 23 = 23 cm
    const char* name;
} ADIF_BANDS[] = {
    {160, "160m"}, {80, "80m"}, {40, "40m"}, {30, "30m"}, {20, "20m"},  {17, "17m"}, {15, "15m"},
    {12, "12m"},   {10, "10m"}, {6, "6m"},   {2, "2m"},   {70, "70cm"}, {23, "23cm"},
};

// The ADIF band of a band (75, 18 and 13 are 80, 17 and 12); empty when unknown.
std::string adifBandOf(int band) {
    band = cabrilloBandOf(band);
    for (const auto& row : ADIF_BANDS)
        if (row.band == band) return row.name;
    return "";
}

// Blanks at the end are cut, as they would count in the field's length.
std::string reportText(int report) {
    std::string text = formatRst(report);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// With other number types even a number made of digits goes into the text field.
bool serialNumbers() { return currentRules().numberType == 1 || currentRules().numberType == 2; }

// One side of the exchange: the serial number for STX/SRX (empty when it
// goes into the text), and the text for STX_STRING/SRX_STRING.
struct AdifExchange {
    std::string serial, text;
};

AdifExchange adifExchange(int number, const char* group) {
    AdifExchange out;
    int parts = messageParts(currentRules().messageContent);
    if (parts & MESSAGE_NUMBER) {
        std::string numberText = cabrilloNumberText(number, currentRules().extraOption);
        bool plain = number != NO_NUMBER && !numberText.empty() && numberText[0] >= '0' && numberText[0] <= '9';
        if (serialNumbers() && plain) out.serial = std::to_string(number);
        else out.text = numberText;
    }
    if (parts & MESSAGE_GROUP) {
        // The log keeps a group padded with blanks to its field: the text
        // ends at its last character, and a blank group is no text.
        std::string groupText = asciiText(group);
        groupText.erase(groupText.find_last_not_of(' ') + 1);
        if (!out.text.empty() && !groupText.empty()) out.text += ' ';
        out.text += groupText;
    }
    return out;
}

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

// The remainders keep each part to its width, so 2024, 3, 9 gives 20240309.
std::string dateText(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year % 10000, month % 100, day % 100);
    return text;
}

}  // namespace

// An empty value writes nothing at all, so callers can pass every field without testing it. MODE
// with "CW" gives <MODE:2>CW. A blank goes before the field unless it starts the text or a line.
// The length counts bytes, which equals characters for text that has been through asciiText.
void appendAdifField(std::string& out, const char* name, const std::string& value) {
    if (value.empty()) return;
    if (!out.empty() && out.back() != '\n') out += ' ';
    out += '<';
    out += name;
    out += ':';
    out += std::to_string(value.size());
    out += '>';
    out += value;
}

std::string adifRecord(const QsoRecord& qso, const UtcStamp& utc, const std::string& contestId) {
    std::string out;
    AdifExchange sent = adifExchange(qso.numberSent, qso.groupSent);
    AdifExchange received = adifExchange(qso.numberRcvd, qso.groupRcvd);
    appendAdifField(out, "CALL", asciiText(qso.call));
    appendAdifField(out, "QSO_DATE", dateText(utc.date.year, utc.date.month, utc.date.day));
    appendAdifField(out, "TIME_ON", twoDigits(utc.hour) + twoDigits(utc.minute));
    appendAdifField(out, "BAND", adifBandOf(qso.band));
    appendAdifField(out, "MODE", gLog.contestMode == 0 ? "CW" : "SSB");
    appendAdifField(out, "RST_SENT", reportText(qso.rstSent));
    appendAdifField(out, "RST_RCVD", reportText(qso.rstRcvd));
    appendAdifField(out, "STX", sent.serial);
    appendAdifField(out, "SRX", received.serial);
    appendAdifField(out, "STX_STRING", sent.text);
    appendAdifField(out, "SRX_STRING", received.text);
    appendAdifField(out, "STATION_CALLSIGN", asciiText(gUserInfo.ownCall));
    appendAdifField(out, "CONTEST_ID", contestId);
    out += " <EOR>\n";
    return out;
}

std::string adifText(const UtcExportChoice& choice, const ClockReading& createdUtc) {
    std::string out = std::string("ADIF-vienti: KARVELO ") + PROGRAM_VERSION + "\n";
    auto headerField = [&out](const char* name, const std::string& value) {
        appendAdifField(out, name, value);
        out += '\n';
    };
    headerField("ADIF_VER", ADIF_VERSION);
    headerField("PROGRAMID", "KARVELO");
    headerField("PROGRAMVERSION", PROGRAM_VERSION);
    headerField("CREATED_TIMESTAMP", dateText(createdUtc.year, createdUtc.month, createdUtc.day) + " " +
                                         twoDigits(createdUtc.hour) + twoDigits(createdUtc.minute) +
                                         twoDigits(createdUtc.second));
    out += "<EOH>\n";
    std::string contestId = asciiText(choice.contestName);
    UtcWalk walk = startExportUtcWalk(choice);
    int n = contactCount();
    for (int i = 0; i < n; ++i) {
        const QsoRecord& qso = recordAt(i);
        out += adifRecord(qso, nextUtcStamp(walk, qso.time), contestId);
    }
    return out;
}

bool exportAdif() { return runUtcExport(ADIF_FORMAT); }
