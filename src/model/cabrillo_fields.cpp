// SPDX-License-Identifier: GPL-3.0-or-later
// Cabrillo QSO-line conventions: the band table, the side layouts and the
// field values.
#include "model/cabrillo_fields.h"

#include <cstdio>

#include "model/qso_record.h"

namespace {

// The bands, with the frequency field written and the kHz a reader takes
// as the band (the amateur allocations of all three regions).
const struct {
    int band;
    const char* field;
    long lowKhz, highKhz;
} CABRILLO_BANDS[] = {
    {160, "1800", 1800, 2000},        {80, "3500", 3500, 4000},         {40, "7000", 7000, 7300},
    {30, "10100", 10100, 10150},      {20, "14000", 14000, 14350},      {17, "18068", 18068, 18168},
    {15, "21000", 21000, 21450},      {12, "24890", 24890, 24990},      {10, "28000", 28000, 29700},
    {6, "50", 50000, 54000},          {2, "144", 144000, 148000},       {70, "432", 420000, 450000},
    {23, "1.2G", 1240000, 1300000},
};

// Bands that old logs name differently: the band they are.
const struct {
    int band, sameAs;
} BAND_ALIASES[] = {{75, 80}, {18, 17}, {13, 12}};

bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

CabrilloSideLayout sideLayout(int parts, bool withReport) {
    CabrilloSideLayout layout{0, -1, -1, -1};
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
    for (const auto& row : CABRILLO_BANDS)
        if (field == row.field) return row.band;
    if (!allDigits(field) || field.size() > 9) return 0;
    long khz = std::stol(field);
    for (const auto& row : CABRILLO_BANDS)
        if (khz >= row.lowKhz && khz <= row.highKhz) return row.band;
    return 0;
}

CabrilloSideLayout cabrilloWrittenLayout(int messageContent) { return sideLayout(messageParts(messageContent), true); }

CabrilloSideLayout cabrilloLayoutOfCount(int messageContent, int fieldsPerSide) {
    const int parts = messageParts(messageContent);
    const int messageFields = ((parts & MESSAGE_NUMBER) ? 1 : 0) + ((parts & MESSAGE_GROUP) ? 1 : 0);
    if (fieldsPerSide == messageFields + 1) return sideLayout(parts, true);
    if (fieldsPerSide == messageFields) return sideLayout(parts, false);
    return CabrilloSideLayout{0, -1, -1, -1};
}

std::string cabrilloField(const std::string& value) {
    std::string field = value;
    while (!field.empty() && isBlank(field.back())) field.pop_back();
    if (field.empty()) return CABRILLO_EMPTY_FIELD;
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
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

int cabrilloNumberValue(const std::string& value, int extraOption) {
    if (value.empty() || value == CABRILLO_EMPTY_FIELD) return NO_NUMBER;
    const bool wdtTra = extraOption == 1 || extraOption == 2;
    if (wdtTra && value == "WDT") return WDT_NUMBER;
    if (wdtTra && value == "TRA") return TRA_NUMBER;
    if (!allDigits(value) || value.size() > 5) return CABRILLO_BAD_NUMBER;
    const int number = std::stoi(value);
    return number <= 32767 ? number : CABRILLO_BAD_NUMBER;
}

std::vector<std::string> cabrilloSplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}
