// SPDX-License-Identifier: GPL-3.0-or-later
// The user-information form, one field per row of the table below, run from
// the day of the contest date.
#include "app/user_info_form.h"

#include "files/config_file.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

inline constexpr int START_FIELD_CONTEST_DAY = 5;
inline constexpr int UNDER_PREVIOUS = -1;

struct UserInfoWork {
    UserInfo info;
    int16_t day, month, year, mode;  // year as two digits
};

// A prompt at (x, y) inside the window and the field after it; x
// UNDER_PREVIOUS puts the field under the previous one, without a prompt.
struct UserInfoRow {
    int x, y;
    const char* prompt;
    int low, high;
    char type;
    void* value;  // into the working copy
};

}  // namespace

void userInfoForm() {
    UserInfoWork w{gUserInfo, gLog.contestDay, gLog.contestMonth,
                   static_cast<int16_t>(shownContestYear(gLog.contestYear)), gLog.contestMode};
    const UserInfoRow rows[] = {
        {1, 1, "   Nimi: ", 0, 31, FIELD_TEXT, w.info.operatorName},
        {42, 1, "  Kutsu: ", 0, 11, FIELD_UPPER_TEXT, w.info.ownCall},
        {1, 3, " Osoite: ", 0, 31, FIELD_TEXT, w.info.address1},
        {UNDER_PREVIOUS, 0, nullptr, 0, 31, FIELD_TEXT, w.info.address2},
        {UNDER_PREVIOUS, 0, nullptr, 0, 31, FIELD_TEXT, w.info.address3},
        {1, 8, " Kilpailun päivämäärä: "_cp, 1, 31, FIELD_NUMBER, &w.day},
        {26, 8, ".", 1, 12, FIELD_NUMBER, &w.month},
        {29, 8, ".", 0, 99, FIELD_NUMBER, &w.year},
        {42, 8, "Mode: ", 0, 0, 'm', &w.mode},
        {1, 10, "       Kilpailuluokka: ", 0, 31, FIELD_TEXT, w.info.contestClass},
        {1, 14, "     Lähetin: "_cp, 0, 62, FIELD_TEXT, w.info.transmitter},
        {1, 15, "        Teho: ", 0, 9999, FIELD_NUMBER, &w.info.powerWatts},
        {1, 16, "  Antenni(t): ", 0, 57, FIELD_TEXT, w.info.antennas},
        {1, 17, "Huomautuksia: ", 0, 57, FIELD_TEXT, w.info.remarks1},
        {UNDER_PREVIOUS, 0, nullptr, 0, 57, FIELD_TEXT, w.info.remarks2},
        {UNDER_PREVIOUS, 0, nullptr, 0, 57, FIELD_TEXT, w.info.remarks3},
    };

    pushAttrs();
    beginForm("Käyttäjän tiedot"_cp);
    for (const UserInfoRow& row : rows) {
        if (row.x == UNDER_PREVIOUS) ++gScreen.lastY;
        else printMarked(row.x, row.y, "%s", row.prompt);
        if (row.type == FIELD_TEXT || row.type == FIELD_UPPER_TEXT)
            addField(row.low, row.high, row.type, static_cast<char*>(row.value));
        else
            addField(row.low, row.high, row.type, static_cast<int16_t*>(row.value));
    }
    printMarked(20, 15, "W");  // the unit after the power field

    if (runForm(START_FIELD_CONTEST_DAY)) {
        gUserInfo = w.info;
        gLog.contestDay = w.day;
        gLog.contestMonth = w.month;
        gLog.contestYear = static_cast<int16_t>(contestYearFromTwoDigits(w.year));
        gLog.contestMode = w.mode;
        saveSettings();
        gLog.logModified = true;
    }
    endForm();
    popAttrs();
}
