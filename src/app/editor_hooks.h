// Connections from the entry editor and the main loop to features that live
// in other parts of the program (CW, FastSave, menus, checks, radio, the
// database, the quit path). Each hook may be null: the key or step then does
// nothing. Start-up fills the table; tests set what they need.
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
    // Idle turn while a new record waits with its clock running.
    void (*serviceCw)();
    // F8, Alt-F8 and Auto Check Partial: lastIndex is editIndex - 1.
    void (*checkPartial)(QsoRecord& record, int lastIndex, bool automatic);
    // F9 and leaving the call field: lastIndex is editIndex - 1.
    void (*checkCall)(QsoRecord& record, int lastIndex);
    // Switches the side window (0 map, 1 Check Partial, 2 Check Call).
    void (*setSideWindowMode)(int mode);
    // Leaving the call field with ohcRememberNumbers: the number the database
    // holds for the call, or -1.
    int (*databaseNumber)(const char* call);
    // The radio reported a band change (the editor then reads key 512).
    bool (*radioEventPending)();
    // Key 512: the radio's band; clears the radio's flag. The new row takes
    // it; on any other row it is kept for the next contact.
    int (*takeRadioBand)();
    // Alt-B: tell the radio the new band (only when radio control and
    // tune-on-band-change are on; the hook decides).
    void (*tuneRadioToBand)(int band);
    // After a contact was entered on the new row (RESULT_NEXT on the last
    // record): the radio's band when it reports a new one and reading after a
    // contact is configured, else 0.
    int (*bandAfterQso)();
    // The program's quit path: exit handler, then the process exit code.
    void (*quitProgram)(int exitCode);
};

extern EditorHooks gEditorHooks;

// Every hook back to its default (those whose features exist are connected).
void resetEditorHooks();
