// Placeholder until the form is written.
#include "ui/settings_forms.h"

int printerOptionsForm() { return 0; }
