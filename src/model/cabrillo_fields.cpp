// SPDX-License-Identifier: GPL-3.0-or-later
// Cabrillo QSO-line conventions: the band table, the side layouts and the
// field values.
#include "model/cabrillo_fields.h"

#include <cstdio>

#include "model/amateur_bands.h"
#include "model/qso_record.h"

namespace {

// The bands, with the frequency field written; a field in kHz is read
// through the amateur band table.
const struct {
    int band;
    // Compared as exact text when a log is read back, so "3500" and "144" match here without being
    // taken as a frequency in kHz.
    const char* field;
} CABRILLO_BANDS[] = {
    {160, "1800"}, {80, "3500"}, {40, "7000"}, {30, "10100"}, {20, "14000"},
    {17, "18068"}, {15, "21000"}, {12, "24890"}, {10, "28000"}, {6, "50"},
    {2, "144"},    {70, "432"},  {23, "1.2G"},
};

// Bands that old logs name differently: the band they are.
const struct {
    int band, sameAs;
} BAND_ALIASES[] = {{75, 80}, {18, 17}, {13, 12}};

// False for empty text too, so the callers can hand what passes to std::stoull or std::stoi, which
// throw when there is no digit to convert.
bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

CabrilloSideLayout sideLayout(int parts, bool withReport) {
    CabrilloSideLayout layout{0, -1, -1, -1};
    // Each part present takes the current count as its position and raises it: report, number and
    // group together give 0, 1, 2 and count 3; without the report, number is 0 and group 1.
    if (withReport) layout.report = layout.count++;
    if (parts & MESSAGE_NUMBER) layout.number = layout.count++;
    if (parts & MESSAGE_GROUP) layout.group = layout.count++;
    return layout;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

int messageParts(int messageContent) {
    int parts = messageContent & (MESSAGE_NUMBER | MESSAGE_GROUP);
    return parts ? parts : MESSAGE_NUMBER;
}

int cabrilloBandOf(int band) {
    // The loop runs on after a hit, so no sameAs value may itself be listed as an alias further
    // down.
    for (const auto& alias : BAND_ALIASES)
        if (alias.band == band) band = alias.sameAs;
    for (const auto& row : CABRILLO_BANDS)
        if (row.band == band) return band;
    return 0;
}

const char* cabrilloFrequencyOfBand(int band) {
    band = cabrilloBandOf(band);
    for (const auto& row : CABRILLO_BANDS)
        if (row.band == band) return row.field;
    return nullptr;
}

int bandOfCabrilloFrequency(const std::string& field) {
    // The designators must be tried first: "144" read as kHz would be 144000 Hz, which is in no
    // band.
    for (const auto& row : CABRILLO_BANDS)
        if (field == row.field) return row.band;
    // Nine digits at most keep std::stoull from throwing and the product in hertz well inside 64
    // bits.
    if (!allDigits(field) || field.size() > 9) return 0;
    return bandOfFrequency(std::stoull(field) * 1000);
}

CabrilloSideLayout cabrilloWrittenLayout(int messageContent) { return sideLayout(messageParts(messageContent), true); }

CabrilloSideLayout cabrilloLayoutOfCount(int messageContent, int fieldsPerSide) {
    const int parts = messageParts(messageContent);
    const int messageFields = ((parts & MESSAGE_NUMBER) ? 1 : 0) + ((parts & MESSAGE_GROUP) ? 1 : 0);
    // With number and group in the message, three fields a side include a report and two do not.
    if (fieldsPerSide == messageFields + 1) return sideLayout(parts, true);
    if (fieldsPerSide == messageFields) return sideLayout(parts, false);
    return CabrilloSideLayout{0, -1, -1, -1};
}

std::string cabrilloField(const std::string& value) {
    std::string field = value;
    while (!field.empty() && isBlank(field.back())) field.pop_back();
    if (field.empty()) return CABRILLO_EMPTY_FIELD;
    // Only inner blanks are left by now: "AB CD " becomes "AB_CD", which cabrilloSplitFields keeps
    // in one piece.
    for (char& c : field)
        if (isBlank(c)) c = '_';
    return field;
}

std::string cabrilloFieldValue(const std::string& field) { return field == CABRILLO_EMPTY_FIELD ? "" : field; }

std::string cabrilloNumberText(int number, int extraOption) {
    if (number == NO_NUMBER) return "";
    const bool wdtTra = extraOption == 1 || extraOption == 2;
    if (wdtTra && number == WDT_NUMBER) return "WDT";
    if (wdtTra && number == TRA_NUMBER) return "TRA";
    char text[16];
    // Three is the least width, not a limit: 7 gives "007", 1234 stays "1234".
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

int cabrilloNumberValue(const std::string& value, int extraOption) {
    if (value.empty() || value == CABRILLO_EMPTY_FIELD) return NO_NUMBER;
    const bool wdtTra = extraOption == 1 || extraOption == 2;
    if (wdtTra && value == "WDT") return WDT_NUMBER;
    if (wdtTra && value == "TRA") return TRA_NUMBER;
    // A sign is no digit, so "-5" is refused here; five digits always fit the int of std::stoi.
    if (!allDigits(value) || value.size() > 5) return CABRILLO_BAD_NUMBER;
    const int number = std::stoi(value);
    // The limit is the largest signed 16-bit value: "32767" is taken, "40000" is not.
    return number <= 32767 ? number : CABRILLO_BAD_NUMBER;
}

std::vector<std::string> cabrilloSplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // Blanks at the end of the line leave i equal to start, and no empty field is added.
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}
