#include "ui/dialogs.h"

DialogState gDialogs;
