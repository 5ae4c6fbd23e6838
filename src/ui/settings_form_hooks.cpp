// The option forms' connections to the CW output and the OHC database. The
// CW output is connected from the start; the database is not built yet.
#include "cw/keyer.h"
#include "ui/settings_forms.h"

namespace {

void applyCwSpeed(int keepQueue) { setCwSpeed(keepQueue != 0); }

SettingsFormHooks defaultHooks() {
    SettingsFormHooks hooks{};
    hooks.openCwOutput = openCwOutput;
    hooks.setCwSpeed = applyCwSpeed;
    hooks.loadOhcDatabase = nullptr;
    return hooks;
}

}  // namespace

SettingsFormHooks gSettingsFormHooks = defaultHooks();

void resetSettingsFormHooks() { gSettingsFormHooks = defaultHooks(); }
