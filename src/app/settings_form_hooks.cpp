// SPDX-License-Identifier: GPL-3.0-or-later
// The option forms' connections to the CW output and the OHC database, all
// connected by default so a form works the same whoever opened it.
#include "app/settings_forms.h"
#include "cw/keyer.h"
#include "files/ohc_database.h"

namespace {

void applyCwSpeed(int keepQueue) { setCwSpeed(keepQueue != 0); }

SettingsFormHooks defaultHooks() {
    SettingsFormHooks hooks{};
    hooks.openCwOutput = openCwOutput;
    hooks.setCwSpeed = applyCwSpeed;
    hooks.loadOhcDatabase = loadOhcDatabase;
    return hooks;
}

}  // namespace

SettingsFormHooks gSettingsFormHooks = defaultHooks();

void resetSettingsFormHooks() { gSettingsFormHooks = defaultHooks(); }
