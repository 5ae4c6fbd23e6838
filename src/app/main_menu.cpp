// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu ("PÄÄVALIKKO:"): opens the menu window that every sub-menu
// shares, runs its table and hands the request flags back to the editor.
#include "app/main_menu.h"

#include "app/editor_hooks.h"
#include "platform/cp437.h"
#include "ui/dialogs.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/status_line.h"

MenuState gMenus;

void resetMenus() { gMenus = MenuState{0, PRINT_TO_PRINTER, false}; }

namespace {

constexpr int SLOT_MENU_FRAME = 47;
constexpr int SLOT_MENU_TEXT = 48;
constexpr int SLOT_MENU_MARK = 49;

int viewItem() {
    if (gMenus.viewsDisabled) {
        errorBox("%s", "Katselu on disabloitu!"_cp);
        return MENU_STAY;
    }
    return viewMenu();
}

// "Lopetus [Q]": the normal exit path once the log is saved or given up.
int quitItem() {
    if (askSaveFirst() != 1) return MENU_STAY;
    if (gEditorHooks.quitProgram) gEditorHooks.quitProgram(0);
    return MENU_CLOSE;
}

const MenuItem MAIN_ITEMS[] = {
    {"Lokin katselu [V] \x1a", "V", viewItem, nullptr},
    {"Tulostus [P] \x1a", "P", printMenu, nullptr},
    {"Tiedostot [F] \x1a", "F", fileMenu, nullptr},
    {"[A]setukset \x1a", "AO", settingsMenu, nullptr},
    {"OHC-[d]atabase \x1a", "D", databaseMenu, nullptr},
    {"Kilpailusäännöt [R] \x1a"_cp, "R", contestsMenu, nullptr},
    {"Lopetus [Q]", "Q", quitItem, nullptr},
};

const Menu MAIN_MENU = {"PÄÄVALIKKO:"_cp, MAIN_ITEMS, sizeof MAIN_ITEMS / sizeof MAIN_ITEMS[0]};

}  // namespace

int mainMenu() {
    pushAttrs();
    setWindowColours(colour(SLOT_MENU_TEXT), colour(SLOT_MENU_FRAME), colour(SLOT_MENU_FRAME));
    openWindow(MENU_WINDOW_X, MENU_WINDOW_Y, MENU_WINDOW_WIDTH, MENU_WINDOW_HEIGHT, nullptr, WINDOW_STYLE_NEW);
    gMenus.menuRequests = 0;
    setTextAttr(colour(SLOT_MENU_TEXT));
    setMarkAttr(colour(SLOT_MENU_MARK));
    runMenu(MAIN_MENU, true);
    closeWindow();
    showStatus(STATUS_INSERT);  // Ins may have changed the mode
    popAttrs();
    return gMenus.menuRequests;
}
