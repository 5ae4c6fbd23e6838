// SPDX-License-Identifier: GPL-3.0-or-later
// The database menu: the update from the log files the operator picks, and
// the items of the menu.
#include "app/database_menu.h"

#include <string>

#include "app/editor_result.h"
#include "app/entry_editor.h"
#include "app/main_menu.h"
#include "files/log_file.h"
#include "files/ohc_database.h"
#include "model/log_store.h"
#include "platform/cp437.h"
#include "ui/dialogs.h"

// Offers to save a modified log, then loads each picked file as the current log and merges it into
// the OHC database, until the file choice ends. Cancelling the question or a failed save returns
// false before anything is loaded. The update item then asks for a full redraw, since the log on
// screen has been replaced; the destroy item leaves the view alone.
bool updateOhcFromFiles() {
    if (gLog.logModified) {
        bool named = gLogFile.currentLogName[0] != 0;
        int answer = named ? askYesNo(QUESTION_ESC_CANCELS | QUESTION_DEFAULT_YES, "Varmistus",
                                      "Databasen päivitys tuhoaa tiedoston.\nHaluatko tallettaa tiedoston\n\"%s\"? ([K]/E)"_cp,
                                      gLogFile.currentLogName)
                           : askYesNo(QUESTION_ESC_CANCELS | QUESTION_DEFAULT_YES, "Varmistus", "%s",
                                      "Databasen päivitys tuhoaa tiedoston.\nHaluatko tallettaa uuden tiedoston? ([K]/E)"_cp);
        if (answer == PICK_CANCELLED) return false;
        if (answer == 1 && !saveLog(named)) return false;
    }
    for (;;) {
        const char* picked = chooseLogFile(false);
        if (!picked) {
            if (gLogFile.typedNameNotFound) continue;  // a mistyped name asks again
            break;
        }
        if (picked[0] == 0 || picked[0] == '<') break;
        std::string path = picked;
        // A file that fails to load is skipped and the choice opens again.
        if (!loadLog(path.c_str())) continue;
        gLog.entryMode = ENTRY_AC;
        gEditor.discardEdit = true;
        clearFastSaveMarks();
        updateOhcFromLog();
    }
    return true;
}

int ohcUpdateMenuItem() {
    if (updateOhcFromFiles()) {
        // The low nibble holds a number, not flags, so it is cleared first: 1 | 6 would give 7,
        // which is NEW_LOG and empties the log.
        gMenus.menuRequests = static_cast<int16_t>((gMenus.menuRequests & ~0x0F) | RESET_VIEW);
        gEditor.discardEdit = true;
    }
    return MENU_STAY;
}

int ohcDestroyMenuItem() {
    destroyOhcDatabase();
    return MENU_STAY;
}
