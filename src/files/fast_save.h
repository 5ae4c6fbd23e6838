// SPDX-License-Identifier: GPL-3.0-or-later
// FastSave: $KARVELO.TMP in the working directory mirrors the contact records
// of the log (record i at offset 37 * i, no header), so a crash or a power
// cut loses at most what was typed since the last FastSave.
#pragma once

inline constexpr const char* FAST_SAVE_FILE_NAME = "$KARVELO.TMP";
// The crashed run's file, set aside before this run's file is made, until
// its contacts are safe again. Offered at start-up when no crashed run's
// file is there.
inline constexpr const char* FAST_SAVE_BACKUP_NAME = "$KARVELO.BAK";

struct FastSaveState {
    bool inUse;  // the temporary file is open for this run
    bool recovered;  // offerRecovery took the contacts
    // Every contact of $KARVELO.BAK is in the log, but not yet in this run's
    // file or a saved log: the next FastSave or save that succeeds removes it.
    bool backupAwaitsSave;
    // The crashed run's file could not be set aside: it stays as it is, and
    // this run has no FastSave (its file would have emptied it).
    bool leftFileKept;
};

extern FastSaveState gFastSave;

// Closes the file without deleting it and forgets it (tests).
void resetFastSave();

// Start-up, before the log file is chosen: offers the contacts of a
// temporary file left by a run that did not end normally (else those of
// $KARVELO.BAK), then creates the file anew for this run. The crashed run's
// file is first renamed $KARVELO.BAK and removed only once every contact in
// it has been written to the new file. True when the contacts were taken
// (count set; the caller selects "<NULL>", sets the date, AC mode and
// logModified, and clears the FastSave marks).
bool offerRecovery();
// The log in memory has been saved whole: a $KARVELO.BAK whose contacts
// were all in it is no longer needed.
void recoveredLogSaved();
// The log in memory was replaced (loaded or new): it no longer holds the
// contacts of $KARVELO.BAK, which therefore stays.
void recoveredLogDropped();
// Writes the records whose marks are clear and cuts the file to the count;
// commits once; beeps 800 Hz (300 Hz and a message when it failed).
void fastSave();
// True when this run's file is open and holds every contact of the log as
// it now stands (the last FastSave wrote them all).
bool fastSaveHoldsLog();
// The quit path: closes and deletes the temporary file.
void closeFastSave();
// SIGHUP / SIGTERM: writes every record, commits, and closes the file but
// keeps it, so the next start offers the contacts. No dialog, no beep;
// false when the file could not be written whole.
bool fastSaveForExit();
