// SPDX-License-Identifier: GPL-3.0-or-later
// The contact being entered: the record, the screen row it is typed on and
// the entry editor's state. The editor owns the edit; the CW messages read
// the call from the row and the record they are sent for.
#pragma once

#include "model/qso_record.h"

inline constexpr int FIELD_COUNT = 10;
inline constexpr int MAX_FIELD_ORDER = 11;
inline constexpr int ENTRY_ROW_CELLS = 55;  // the columns of a log row

struct EditorState {
    // Kept between edits.
    int fieldPosition;          // index into fieldOrder of the field with the cursor
    int autoSaveMinutes;        // AutoSave minute counter
    bool autoCheckPartialActive;
    bool discardEdit;           // do not read the row back on return
    bool keepPosition;          // the main loop's re-entry keeps fieldPosition
    bool active;                // an edit is under way: the row on screen is the record's

    // One edit.
    QsoRecord* record;
    int mode;
    int row;                    // screen row of the record
    int offset;                 // cursor offset within the field
    bool clockRunning;          // the record's time follows the clock
    bool changed;
    bool sentGroupEdited;
    bool firstKeyInField;       // the next key is the first since entering the field
    bool keyIsFirstInField;     // the key being handled is
    bool stored;                // the row was read back with rescoring
    int shownTime;              // clock minutes last shown in the row
    int fieldOrder[MAX_FIELD_ORDER];
    int lastPosition;           // index of the trailing time entry
    int editWidth[FIELD_COUNT];
    int entryOffset[FIELD_COUNT];
    // The edit began on the row waiting for the next contact: that row's
    // characters and its record as they stood untouched, with what the clock
    // and the set-up keys (time, band) have written since.
    bool beganOnWaitingRow;
    uint8_t untouchedRow[ENTRY_ROW_CELLS];
    QsoRecord untouchedRecord;
    bool rowModifiedLog;        // logModified was set only because that row differed
    bool timeRefusedShown;      // the message row tells why a row's time was refused
};

extern EditorState gEditor;
