// SPDX-License-Identifier: GPL-3.0-or-later
// UTC times, band names and the dialog of the Cabrillo and ADIF exports.
#include "print/export_utc.h"

#include <cstdio>
#include <cstring>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/time_zone.h"
#include "print/export_file.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/settings_form_rows.h"

namespace {

// Turns log times into UTC for the exports that share this code, and runs them from file name to
// written file. A walk made by startUtcWalk goes through nextUtcStamp once for each contact in log
// order, because the walk itself carries the midnights passed and the previous time. Dates go
// through a day count and back, so a shift across a month or year end needs no special case.
// runUtcExport asks for the name, then for the hours and contest name, and only then builds the
// text, adds the CRs and writes.
constexpr int MINUTES_PER_DAY = 24 * 60;
constexpr int HALF_DAY = 12 * 60;

// Searched by band number. Some numbers are second names for one band, so 75 and 80 both give
// "80m", and 17 and 18 both give "17m".
const ExportBand EXPORT_BANDS[] = {
    // band  Cabrillo  ADIF
    {160, "1800", "160m"}, {80, "3500", "80m"},   {75, "3500", "80m"},  {40, "7000", "40m"},
    {30, "10100", "30m"},  {20, "14000", "20m"},  {17, "18068", "17m"}, {18, "18068", "17m"},
    {15, "21000", "15m"},  {12, "24890", "12m"},  {13, "24890", "12m"}, {10, "28000", "10m"},
    {6, "50", "6m"},       {2, "144", "2m"},      {70, "432", "70cm"},  {23, "1.2G", "23cm"},
};

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
long daysFromCivil(int y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last in its year.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0, and 1 February gives (153 * 11 + 2) /
    // 5 = 337.
    const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the days in 400 Gregorian years; 719468 moves day 0 from 1 March of year 0 to 1
    // January 1970.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, undoing its steps in reverse order; both must keep the same
// March-based year and the same day 0.
CivilDate civilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // The subtracted terms take out the leap days, so that dividing by 365 gives the year within
    // the era, 0 to 399.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February get back the year that daysFromCivil took from them.
    return CivilDate{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Division that rounds down, where "/" rounds toward zero: -60 minutes over 1440 gives -1, not 0,
// so the rest of the day stays within 0..1439.
long floorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Whole hours of a zone offset in minutes, half hours away from zero.
int roundedHours(int minutes) { return minutes >= 0 ? (minutes + 30) / 60 : -((-minutes + 30) / 60); }

}  // namespace

CivilDate addDays(CivilDate date, int days) {
    // A month outside 1..12 from a damaged file is kept inside the year.
    int month = date.month < 1 ? 1 : date.month > 12 ? 12 : date.month;
    // Counting from the first of the month lets any day number run on: 31.2.1995 is 1 February
    // plus 30 days, 3 March.
    return civilFromDays(daysFromCivil(date.year, month, 1) + date.day - 1 + days);
}

// The log's year counts from 1900: 95 gives 1995.
CivilDate contestDateOfLog() { return CivilDate{1900 + gLog.contestYear, gLog.contestMonth, gLog.contestDay}; }

UtcWalk startUtcWalk(CivilDate contestDate, int hoursToSubtract) {
    // The -1 keeps the first contact from counting as a passed midnight, as it has no time before
    // it.
    return UtcWalk{contestDate, hoursToSubtract, 0, -1};
}

UtcStamp nextUtcStamp(UtcWalk& walk, int logTime) {
    int time = logTime % MINUTES_PER_DAY;
    // After 23:50 (1430) a time of 00:10 (10) is below 1430 - 720 = 710, so a day has passed. A
    // small step back, such as 10:05 after 10:10, stays on the same day.
    if (walk.previousTime >= 0 && time < walk.previousTime - HALF_DAY) ++walk.daysPassed;
    walk.previousTime = time;
    // Can be negative: 01:00 on the first day less 2 hours is -60, which the floor division turns
    // into day -1 and minute 1380, 23:00 the evening before.
    long minutes = static_cast<long>(walk.daysPassed) * MINUTES_PER_DAY + time - walk.hoursToSubtract * 60L;
    long days = floorDiv(minutes, MINUTES_PER_DAY);
    long inDay = minutes - days * MINUTES_PER_DAY;
    return UtcStamp{addDays(walk.contestDate, static_cast<int>(days)), static_cast<int>(inDay / 60),
                    static_cast<int>(inDay % 60)};
}

// One figure serves the whole log, taken at its first contact. The form only offers it as a
// default, and the operator may change it.
int defaultHoursToSubtract() {
    int gmt = gSettings.gmtOffsetHours;
    // The machine's own time of the first contact: its log time less gmtOffsetHours.
    long machineMinutes = contactCount() > 0 ? recordAt(0).time % MINUTES_PER_DAY - gmt * 60L : 12 * 60;
    // Taking off gmtOffsetHours can move the machine's time to the day before or after the contest
    // date, so the zone is looked up for the shifted date.
    long days = floorDiv(machineMinutes, MINUTES_PER_DAY);
    long inDay = machineMinutes - days * MINUTES_PER_DAY;
    CivilDate date = addDays(contestDateOfLog(), static_cast<int>(days));
    int zone = utcOffsetMinutesAt(date.year, date.month, date.day, static_cast<int>(inDay / 60),
                                  static_cast<int>(inDay % 60));
    // Half hours round away from zero: a zone of +330 minutes counts as 6 and -210 as -4. A zone
    // of +120 with a GMT offset of -2 gives 0, a log already in UTC.
    return roundedHours(zone) + gmt;
}

// The result points into the constant table, so it stays valid and must not be freed.
const ExportBand* exportBandOf(int band) {
    for (const ExportBand& row : EXPORT_BANDS)
        if (row.band == band) return &row;
    // Callers must test for this; the Cabrillo line writes "0" as the frequency then.
    return nullptr;
}

// The form edits a local copy, so Esc leaves the caller's choice as it was.
bool askUtcExport(const char* title, UtcExportChoice& choice) {
    UtcExportChoice w{};
    w.hoursToSubtract = static_cast<int16_t>(defaultHoursToSubtract());
    // A rules name longer than 31 characters is cut to fit the field, which leaves room for the
    // NUL.
    std::snprintf(w.contestName, sizeof w.contestName, "%s", currentRules().name);
    char zoneLine[80];
    // Taking the GMT offset back out leaves the zone alone: 3 hours to subtract with an offset of
    // +1 shows as UTC +2 h.
    std::snprintf(zoneLine, sizeof zoneLine, "Koneen aika = UTC %+d h, GMT-ero (Yleiset optiot) %+d h."_cp,
                  w.hoursToSubtract - gSettings.gmtOffsetHours, gSettings.gmtOffsetHours);
    // The rows point at w and zoneLine, so both must outlive the form.
    const FormRow rows[] = {
        {2, 1, "Tiedostoon kirjoitetaan ajat UTC-aikana. Lokin ajat ovat koneen aikaa"_cp, 0, 0,
         FORM_ROW_TEXT_ONLY, nullptr},
        {2, 2, "lisättynä GMT-erolla, joten UTC-aikaan vähennetään molemmat yhteensä."_cp, 0, 0,
         FORM_ROW_TEXT_ONLY, nullptr},
        {2, 3, zoneLine, 0, 0, FORM_ROW_TEXT_ONLY, nullptr},
        {2, 5, "Lokin ajoista vähennetään tunteja: "_cp, -UTC_HOURS_LIMIT, UTC_HOURS_LIMIT, FIELD_NUMBER,
         &w.hoursToSubtract},
        {2, 7, "Kilpailun nimi: ", 0, 31, FIELD_TEXT, w.contestName},
        {2, 9, "ENTER kirjoittaa tiedoston, ESC peruuttaa.", 0, 0, FORM_ROW_TEXT_ONLY, nullptr},
    };
    pushAttrs();
    beginForm(title);
    declareFormRows(rows);
    // The answer is kept until the form is closed and the attributes are restored, so both ways
    // out do the same cleanup.
    const bool accepted = runForm(0) != 0;
    endForm();
    popAttrs();
    if (accepted) choice = w;
    return accepted;
}

// Expects bare "\n" line ends; a CR already there would be doubled. The reserve is an estimate of
// one line end per 16 characters, and the string still grows past it.
std::string withCrLf(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

bool runUtcExport(const UtcExportFormat& format) {
    const char* typed = askLine(nullptr, format.title, format.prompt, EXPORT_NAME_WIDTH);
    if (typed == nullptr) return false;
    std::string name = withDefaultExtension(typed, format.extension);  // before the form reuses buffers
    UtcExportChoice choice;
    if (!askUtcExport(format.title, choice)) return false;
    // Reached only when both dialogs are accepted, which is also when choice has its values.
    return writeExportFile(name.c_str(), withCrLf(format.buildText(choice)));
}

// The NO_NUMBER test comes first so that the marker is never printed as digits. Three digits is a
// minimum width: 7 gives "007" and 1234 stays "1234".
std::string exchangeNumberText(int number) {
    if (number == NO_NUMBER) return "";
    int extra = currentRules().extraOption;
    // With any other extraOption the two special numbers are written as plain digits.
    bool wdtTra = extra == 1 || extra == 2;
    if (wdtTra && number == WDT_NUMBER) return "WDT";
    if (wdtTra && number == TRA_NUMBER) return "TRA";
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

// Bits other than the two are dropped, and 0 becomes the number alone. The Cabrillo exchange takes
// whatever is not a single part as both, so a 0 let through would add a group.
int messageParts() {
    int parts = currentRules().messageContent & (MESSAGE_NUMBER | MESSAGE_GROUP);
    return parts ? parts : MESSAGE_NUMBER;
}
