// Placeholder until the form is written.
#include "ui/settings_forms.h"

void keyCommandsForm() {}
