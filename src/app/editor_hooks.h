// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of the entry editor and the main loop that tests replace with
// their own: FastSave, the main menu, the CW keys, Check Call, the side
// window, the radio's band and the quit path, which would otherwise write
// files, open menus, key a transmitter, need a radio or end the test. Each hook may be null: the key or step
// then does nothing. Start-up fills the table. The editor calls the rest
// (the CW service, Check Partial, the radio, the database) directly.
#pragma once

#include "model/qso_record.h"

struct EditorHooks {
    // Alt-S and AutoSave: write the FastSave file.
    void (*fastSave)();
    // F10: the main menu; returns its result flags (EditorResult codes).
    int (*mainMenu)();
    // PLUS and INS: send one CW message (CwMessageIndex of settings.h).
    void (*sendCwMessage)(int message);
    // Every key the editor does not take itself (F1-F7, ESC, Alt-K, ...).
    void (*cwKey)(int key);
    // F9 and leaving the call field: lastIndex is editIndex - 1.
    void (*checkCall)(QsoRecord& record, int lastIndex);
    // Switches the side window (0 map, 1 Check Partial, 2 Check Call).
    void (*setSideWindowMode)(int mode);
    // Key 512: the radio's band (clears the radio's flag); 0 when none. The
    // new row takes it; on any other row it is kept for the next contact.
    int (*takeRadioBand)();
    // After a contact was entered on the new row: the radio's band when
    // reading after a contact is configured, else 0.
    int (*bandAfterQso)();
    // The program's quit path: exit handler, then the process exit code.
    void (*quitProgram)(int exitCode);
};

extern EditorHooks gEditorHooks;

// Every hook back to its default (those whose features exist are connected).
void resetEditorHooks();
