// SPDX-License-Identifier: GPL-3.0-or-later
// The settings menu ("Asetukset-valikko:"): the entry mode, the settings
// forms and the clock.
#include "app/editor_result.h"
#include "app/main_menu.h"
#include "app/set_clock.h"
#include "app/settings_forms.h"
#include "app/user_info_form.h"
#include "model/log_store.h"
#include "platform/cp437.h"

namespace {

// The status line shows the new mode when the editor takes the menu's
// result; drawing it now would write over the open menu window.
int toggleEntryMode() {
    gLog.entryMode = gLog.entryMode == ENTRY_AC ? ENTRY_IC : ENTRY_AC;
    return MENU_STAY;
}

const char* entryModeText() { return gLog.entryMode == ENTRY_AC ? "AC" : "IC"; }

// A new mode changes the log header and how every report shows: the whole
// screen is redrawn once the menus are closed.
int userInfoItem() {
    int modeBefore = gLog.contestMode;
    userInfoForm();
    if (gLog.contestMode != modeBefore)
        gMenus.menuRequests = static_cast<int16_t>(gMenus.menuRequests | REDRAW_ROWS | REDRAW_SCREEN);
    return MENU_STAY;
}

int clockItem() {
    setClock();
    return MENU_CLOSE;
}

int printerOptionsItem() {
    printerOptionsForm();
    return MENU_STAY;
}

// A new colour scheme repaints the whole screen once the menus are closed.
int generalOptionsItem() {
    if (generalOptionsForm() != 1) return MENU_STAY;
    gMenus.menuRequests = static_cast<int16_t>(gMenus.menuRequests | REDRAW_ROWS | REDRAW_SCREEN);
    return MENU_CLOSE;
}

int cwOptionsItem() {
    cwOptionsForm();
    return MENU_STAY;
}

int keyCommandsItem() {
    keyCommandsForm();
    return MENU_STAY;
}

const MenuItem SETTINGS_ITEMS[] = {
    {"[M]oodi: %s", "M", toggleEntryMode, entryModeText},
    {"Käyttäjän tiedot [U]"_cp, "U", userInfoItem, nullptr},
    {"Kirjoitin optiot [P]", "P", printerOptionsItem, nullptr},
    {"Yleiset optiot [G]", "G", generalOptionsItem, nullptr},
    {"[C]W-optiot", "C", cwOptionsItem, nullptr},
    {"Näppäin[k]omennot"_cp, "K", keyCommandsItem, nullptr},
    {"[A]seta aika", "A", clockItem, nullptr},
};

const Menu SETTINGS_MENU = {"Asetukset-valikko:", SETTINGS_ITEMS, sizeof SETTINGS_ITEMS / sizeof SETTINGS_ITEMS[0]};

}  // namespace

int settingsMenu() { return runMenu(SETTINGS_MENU, false); }
