// The option forms' connections to the CW output and the OHC database.
#include "ui/settings_forms.h"

SettingsFormHooks gSettingsFormHooks{};

void resetSettingsFormHooks() { gSettingsFormHooks = SettingsFormHooks{}; }
