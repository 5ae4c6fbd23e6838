// SPDX-License-Identifier: GPL-3.0-or-later
// Before loading, creating a new log or quitting: offer to save unsaved changes.
#include "files/log_file.h"
#include "model/log_store.h"
#include "ui/dialogs.h"

int askSaveFirst() {
    if (!gLog.logModified) return 1;
    bool named = gLogFile.currentLogName[0] != 0;
    int answer = askYesNo(QUESTION_ESC_CANCELS | QUESTION_DEFAULT_YES, "Varmistus",
                          named ? "Talletatko nykyisen tiedoston? ([K]/E)" : "Talletatko uuden tiedoston? ([K]/E)");
    if (answer == PICK_CANCELLED) return 0;
    if (answer == 0) return 1;
    return saveLog(named) ? 1 : 0;
}
