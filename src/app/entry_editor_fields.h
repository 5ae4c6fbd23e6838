// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the entry editor: field geometry, highlighting, cursor placement and
// the moves between fields. Used by the editor's files only.
#pragma once

#include <cstdint>

#include "app/entry_editor.h"

// Screen column of each field's first cell and the cells up to its closing
// separator, by FieldId.
extern const int FIELD_COLUMN[FIELD_COUNT];
extern const int FIELD_AREA[FIELD_COUNT];

// Field ids of the Tab order and the rule-dependent widths, from the rules,
// settings and entry mode.
void buildFieldLayout();
int currentField();
int fieldAtPosition(int position);
// Position of the call in the Tab order (0 in IC mode, 1 in AC mode).
int callPosition();

uint8_t& cellAt(int column);
void setFieldAttr(int field, int slot);
void highlightCurrent(bool on);
void placeCursor();
// Writes text into a field's area at its column (as many cells as the area
// holds), in the field's present colour.
void showFieldText(int field, const char* text);
// The area's text, cut at its separator, trailing blanks kept.
void fieldText(int field, char* out, int size);
// Cells of a report or number field that the row shows and the operator can
// type in: a two-digit serial number and an SSB report leave the area's last
// cell blank. Other fields: their whole area.
int shownWidth(int field);
// The field's text over its shown width only.
void shownText(int field, char* out, int size);
// The call from the screen into the record (trailing blanks removed).
void copyCallFromScreen();

// Where the cursor stands on entering field: its entry offset (the call:
// after the prefix), but never past the end of a shorter call.
int fieldEntryOffset(int field);
void moveToPosition(int position);
// Returns true when the move passed the last Tab stop.
bool moveToNextField();
// Returns true when there is no earlier field.
bool moveToPreviousField();

// The error beep of a key or a row that is refused.
inline constexpr int BEEP_REFUSED = 600;

// The edit is on the row waiting for the next contact, and nothing has made
// it a contact yet.
bool onWaitingRow();
// A change in the row: changed and logModified. On the row waiting for the
// next contact, settleWaitingRow decides after the key whether the row is
// a contact now.
void markChanged();
// A change of the time or the band (field): on the row waiting for the next
// contact it sets up the next contact, and the untouched row takes the new
// value (the record holds it too); on any other row it is a change as
// markChanged.
void markSetUpChanged(int field);
// Beep of hz for 150 ms when beeps are on.
void editorBeep(int hz);

// The row waiting for the next contact (entry_editor_waiting.cpp).
// Entering the edit: remembers the row and its record as they stand, when
// the edit is on the waiting row.
void rememberUntouchedRow();
// What the clock or a set-up key wrote into field is part of the untouched row.
void keepSetUpInUntouchedRow(int field);
// After each key: the row is a contact only while what it shows differs
// from the untouched row (in IC mode the time cells, which the clock writes
// and which are never read back, do not count). A row typed and erased
// again is waiting again, its record as it was.
void settleWaitingRow();
// Something besides the row may change the log from here on (a menu): the
// log stays modified even if the row is erased again.
void keepLogModified();
// The log's mode changed (from modeBefore) during the edit of a row that is
// not yet a contact: its reports that were the old mode's default become the
// new mode's, in the record, on the row and in the untouched copy. Contacts
// already in the log keep theirs.
void followContestMode(int modeBefore);

// The time (entry_editor_parse.cpp): true when the four time cells hold a
// time HHMM of hours 00-23 and minutes 00-59; minutes gets it.
bool rowTimeIsValid(int* minutes = nullptr);
// In AC mode a row that is about to be read back must hold a valid time:
// otherwise the row is refused (error beep, why on the message row, the
// cursor back in the time field) and false is returned.
bool acceptRowTime();
// The message of a refused time goes with the next key.
void clearTimeRefusal();
// parseRow without rescoring when the row was changed in this edit.
void bringRecordUpToDate();
// Handles a command key; returns true when the key was taken (result then
// holds the edit's result, 0 to go on).
bool editorCommandKey(int key, int& result);
// Typing a character key 32..255; returns the edit's result (0 to go on).
int typeCharacter(int key);
// Cursor and deletion keys inside the row; returns the result (0 to go on).
int cursorKey(int key);
// Ctrl-F: copies the current field's value down the log.
int copyFieldDownDialog();
