// SPDX-License-Identifier: GPL-3.0-or-later
// UTC times and the dialog of the Cabrillo and ADIF exports.
#include "print/export_utc.h"

#include <cstdio>
#include <cstring>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "print/export_file.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/settings_form_rows.h"

namespace {

// Takes a UTC export from the file-name question to the finished file and works out the hours that
// come off the log's times. runUtcExport asks for the name, has askUtcExport fill the choice, lets
// the format build the whole text from that choice and writes it with CR LF line ends.
// startExportUtcWalk turns the same choice into a walk, with either the zone at each contact or
// one fixed number of hours.
constexpr int MINUTES_PER_DAY = 24 * 60;

// Whole hours of a zone offset in minutes, half hours away from zero.
int roundedHours(int minutes) { return minutes >= 0 ? (minutes + 30) / 60 : -((-minutes + 30) / 60); }

}  // namespace

UtcWalk startExportUtcWalk(const UtcExportChoice& choice) {
    if (choice.zoneAtEachContact) return startZoneUtcWalk(contestDateOfLog(), gSettings.gmtOffsetHours);
    return startUtcWalk(contestDateOfLog(), choice.hoursToSubtract);
}

int defaultHoursToSubtract() {
    int gmt = gSettings.gmtOffsetHours;
    // The machine's own time of the first contact: its log time less gmtOffsetHours.
    int64_t logMinute = daysSinceEpoch(contestDateOfLog()) * MINUTES_PER_DAY +
                        (contactCount() > 0 ? recordAt(0).time % MINUTES_PER_DAY : 12 * 60);
    // Log times already include gmtOffsetHours, so it comes off first to give the machine's local
    // time, whose zone offset is looked up here.
    int zone = zoneOffsetAtLocal(logMinute - gmt * 60LL, NO_EARLIER_UTC);
    // A zone of 330 minutes rounds to (330 + 30) / 60 = 6 hours; with gmtOffsetHours at -2 the
    // result is 4.
    return roundedHours(zone) + gmt;
}

bool askUtcExport(const char* title, UtcExportChoice& choice) {
    UtcExportChoice w{};
    const int prefilled = defaultHoursToSubtract();
    w.hoursToSubtract = static_cast<int16_t>(prefilled);
    std::snprintf(w.contestName, sizeof w.contestName, "%s", currentRules().name);
    char zoneLine[80];
    std::snprintf(zoneLine, sizeof zoneLine, "Koneen aika = UTC %+d h, GMT-ero (Yleiset optiot) %+d h."_cp,
                  w.hoursToSubtract - gSettings.gmtOffsetHours, gSettings.gmtOffsetHours);
    const FormRow rows[] = {
        {2, 1, "Tiedostoon kirjoitetaan ajat UTC-aikana. Lokin ajat ovat koneen aikaa"_cp, 0, 0,
         FORM_ROW_TEXT_ONLY, nullptr},
        {2, 2, "lisättynä GMT-erolla, joten UTC-aikaan vähennetään molemmat yhteensä."_cp, 0, 0,
         FORM_ROW_TEXT_ONLY, nullptr},
        {2, 3, zoneLine, 0, 0, FORM_ROW_TEXT_ONLY, nullptr},
        {2, 5, "Lokin ajoista vähennetään tunteja: "_cp, -UTC_HOURS_LIMIT, UTC_HOURS_LIMIT, FIELD_NUMBER,
         &w.hoursToSubtract},
        {2, 6, "(Ennallaan: kunkin yhteyden oma ero, myös kellon siirron yli.)"_cp, 0, 0, FORM_ROW_TEXT_ONLY,
         nullptr},
        {2, 7, "Kilpailun nimi: ", 0, 31, FIELD_TEXT, w.contestName},
        {2, 9, "ENTER kirjoittaa tiedoston, ESC peruuttaa.", 0, 0, FORM_ROW_TEXT_ONLY, nullptr},
    };
    pushAttrs();
    beginForm(title);
    declareFormRows(rows);
    const bool accepted = runForm(0) != 0;
    endForm();
    popAttrs();
    if (!accepted) return false;
    // Compared by value: typing the prefilled number again counts as leaving it alone, so each
    // contact gets its own zone offset.
    w.zoneAtEachContact = w.hoursToSubtract == prefilled;
    // choice is written only after acceptance, so Esc leaves the caller's copy as it was.
    choice = w;
    return true;
}

std::string withCrLf(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // The preceding character is not looked at, so text passed in must use bare '\n'; an
        // existing CR LF would become CR CR LF.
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
    return writeExportFile(name.c_str(), withCrLf(format.buildText(choice)));
}
