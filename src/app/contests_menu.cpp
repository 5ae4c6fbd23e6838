// SPDX-License-Identifier: GPL-3.0-or-later
// The contests menu ("Kilpailut-valikko:") and the database menu
// ("Database-valikko:").
#include "app/choose_contest.h"
#include "app/database_menu.h"
#include "app/editor_result.h"
#include "app/main_menu.h"
#include "app/rules_editor.h"
#include "app/settings_forms.h"
#include "files/ohc_database.h"
#include "platform/cp437.h"

namespace {

// The choice, even a cancelled one, asks for a full redraw and recount.
int chooseContestItem() {
    // The return value is dropped because cancelling and choosing are followed by the same redraw.
    chooseContest(0, 1);
    // The flags are OR-ed in so that requests already pending survive; the cast narrows the int
    // result back to the field's type.
    gMenus.menuRequests = static_cast<int16_t>(gMenus.menuRequests | REDRAW_ROWS | REDRAW_SCREEN);
    return MENU_STAY;
}

// Like the other wrappers here, this gives a command without a menu result the int-returning form
// that the item tables hold, and keeps the menu open.
int deleteContestItem() {
    deleteContest();
    return MENU_STAY;
}

int changeContestItem() {
    changeContest();
    return MENU_STAY;
}

int newContestItem() {
    newContest();
    return MENU_STAY;
}

int ohcOptionsItem() {
    ohcOptionsForm();
    return MENU_STAY;
}

// The second string repeats the letter bracketed in the label, so the two must be changed
// together.
const MenuItem CONTEST_ITEMS[] = {
    {"Muuta sääntöjä [C]"_cp, "C", changeContestItem, nullptr},
    {"Uudet säännöt [N]"_cp, "N", newContestItem, nullptr},
    {"Poista säännöt [D]"_cp, "D", deleteContestItem, nullptr},
    {"Valitse [s]äännöt"_cp, "S", chooseContestItem, nullptr},
};

const MenuItem DATABASE_ITEMS[] = {
    {"Päivitä databasea [U]"_cp, "U", ohcUpdateMenuItem, nullptr},
    {"Database [o]ptiot", "O", ohcOptionsItem, nullptr},
    {"Tuhoa database [D]", "D", ohcDestroyMenuItem, nullptr},
};

// The item count comes from the array's size, so a row added to a table is counted without a
// change here.
const Menu CONTEST_MENU = {"Kilpailut-valikko:", CONTEST_ITEMS, sizeof CONTEST_ITEMS / sizeof CONTEST_ITEMS[0]};
const Menu DATABASE_MENU = {"Database-valikko:", DATABASE_ITEMS, sizeof DATABASE_ITEMS / sizeof DATABASE_ITEMS[0]};

}  // namespace

int contestsMenu() { return runMenu(CONTEST_MENU, false); }

int databaseMenu() { return runMenu(DATABASE_MENU, false); }
