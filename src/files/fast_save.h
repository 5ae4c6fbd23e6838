// FastSave: $KARVELO.TMP in the working directory mirrors the contact records
// of the log (record i at offset 37 * i, no header), so a crash or a power
// cut loses at most what was typed since the last FastSave.
#pragma once

inline constexpr const char* FAST_SAVE_FILE_NAME = "$KARVELO.TMP";

struct FastSaveState {
    bool inUse;  // the temporary file is open for this run
    bool recovered;  // offerRecovery took the contacts
};

extern FastSaveState gFastSave;

// Closes the file without deleting it and forgets it (tests).
void resetFastSave();

// Start-up, before the log file is chosen: offers the contacts of a
// temporary file left by a run that did not end normally, then creates the
// file anew for this run. True when the contacts were taken (count set; the
// caller selects "<NULL>", sets the date, AC mode and logModified, and
// clears the FastSave marks).
bool offerRecovery();
// Writes the records whose marks are clear and cuts the file to the count;
// commits once; beeps 800 Hz (300 Hz and a message when it failed).
void fastSave();
// The quit path: closes and deletes the temporary file.
void closeFastSave();
// SIGHUP / SIGTERM: writes every record, commits, and closes the file but
// keeps it, so the next start offers the contacts. No dialog, no beep;
// false when the file could not be written whole.
bool fastSaveForExit();
