// SPDX-License-Identifier: GPL-3.0-or-later
// The view menu ("Katselu-valikko:") and the print menu ("Tulostus-valikko:"):
// each item calls the log view or the report it names.
#include "app/log_view.h"
#include "app/main_menu.h"
#include "platform/cp437.h"
#include "print/text_report.h"

namespace {

int togglePrintTarget() {
    gMenus.printTarget = gMenus.printTarget == PRINT_TO_PRINTER ? PRINT_TO_FILE : PRINT_TO_PRINTER;
    return MENU_STAY;
}

const char* printTargetText() { return gMenus.printTarget == PRINT_TO_FILE ? "TIEDOSTO" : "KIRJOITIN"; }

// Items in the orders 0 normal, 1 call, 2 number, 5 multiplier, 3 group, 4 time.
const MenuItem VIEW_ITEMS[] = {
    {"N[o]rmaali järjestys"_cp, "O", viewLogOrder, nullptr},
    {"Kutsun mukaan [C]", "C", viewByCall, nullptr},
    {"[N]umeron mukaan", "N", viewByNumber, nullptr},
    {"Kertoimen mukaan [M]", "M", viewByMultiplier, nullptr},
    {"Ryhmän mukaan [G]"_cp, "G", viewByGroup, nullptr},
    {"Ajan mukaan [T]", "T", viewByTime, nullptr},
};

// Kinds 1 the log, 2 the summary, 3 both.
const MenuItem PRINT_ITEMS[] = {
    {"Koh[d]e: %s", "D", togglePrintTarget, printTargetText},
    {"[L]oki", "L", printMenuLog, nullptr},
    {"Yhteenveto [S]", "S", printMenuSummary, nullptr},
    {"L[o]ki + yhteenveto", "O", printMenuBoth, nullptr},
};

const Menu VIEW_MENU = {"Katselu-valikko:", VIEW_ITEMS, sizeof VIEW_ITEMS / sizeof VIEW_ITEMS[0]};
const Menu PRINT_MENU = {"Tulostus-valikko:", PRINT_ITEMS, sizeof PRINT_ITEMS / sizeof PRINT_ITEMS[0]};

}  // namespace

int viewMenu() { return runMenu(VIEW_MENU, false); }

int printMenu() { return runMenu(PRINT_MENU, false); }
