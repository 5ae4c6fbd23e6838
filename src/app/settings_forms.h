// SPDX-License-Identifier: GPL-3.0-or-later
// The option forms of the settings and database menus. Each edits a working
// copy of its block of gSettings; Enter copies it back, performs the form's
// side effects and saves the config file; Esc changes nothing.
#pragma once
#include "app/user_info_form.h"

// "Kirjoitin optiot". Returns 1 when the colour scheme was changed (never).
int printerOptionsForm();
// "Yleiset optiot". Returns 1 when the colour scheme was changed (the new
// scheme is active then): the caller redraws the whole screen.
int generalOptionsForm();
// "CW optiot": reopens the CW output when it was changed.
void cwOptionsForm();
// "Näppäinkomennot".
void keyCommandsForm();
// "OHC-database optiot": reloads the database when its status was changed.
void ohcOptionsForm();

// The CW output and the OHC database the forms act on live in other parts
// of the program; each hook may be null (the step is then skipped). Tests
// put their own in.
struct SettingsFormHooks {
    void (*openCwOutput)();
    void (*setCwSpeed)(int keepQueue);
    void (*loadOhcDatabase)(int enabled);
};

extern SettingsFormHooks gSettingsFormHooks;

// Every hook back to its default (those whose features exist are connected).
void resetSettingsFormHooks();
