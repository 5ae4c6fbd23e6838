// SPDX-License-Identifier: GPL-3.0-or-later
// Field geometry of the entry row, the Tab order, highlighting and the moves
// between fields. Columns are absolute screen columns of the log row.
#include <cstring>

#include "app/entry_editor_fields.h"
#include "app/log_window.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/screen.h"

//                                       time call rstS numS grpS rstR numR grpR mark band
const int FIELD_COLUMN[FIELD_COUNT] = {1, 6, 18, 22, 26, 33, 37, 41, 47, 50};
// Counted from FIELD_COLUMN: the call fills columns 6 to 15. These widths bound drawing and
// reading, while gEditor.editWidth can be narrower.
const int FIELD_AREA[FIELD_COUNT] = {4, 10, 3, 3, 5, 3, 3, 5, 1, 3};

namespace {
// Tab order by messageContent (1 number, 2 group, 3 both); the last entry is
// the trailing time entry, reached only with Alt-F.
const int ORDER_NUMBER[] = {FIELD_CALL, FIELD_NUMBER_RCVD, FIELD_MARK, FIELD_BAND,
                            FIELD_RST_RCVD, FIELD_RST_SENT, FIELD_NUMBER_SENT, FIELD_TIME};
const int ORDER_GROUP[] = {FIELD_CALL, FIELD_GROUP_RCVD, FIELD_MARK, FIELD_BAND,
                           FIELD_RST_RCVD, FIELD_RST_SENT, FIELD_GROUP_SENT, FIELD_TIME};
// The entry counts here (8, 8 and 10) are repeated as length in buildFieldLayout, so adding or
// removing a field means changing both.
const int ORDER_BOTH[] = {FIELD_CALL,     FIELD_NUMBER_RCVD, FIELD_GROUP_RCVD,  FIELD_MARK,
                          FIELD_BAND,     FIELD_RST_RCVD,    FIELD_RST_SENT,    FIELD_NUMBER_SENT,
                          FIELD_GROUP_SENT, FIELD_TIME};

// Fixed editable widths; the rule-dependent ones are set in buildFieldLayout.
const int BASE_WIDTH[FIELD_COUNT] = {4, 10, 3, 3, 5, 3, 3, 5, 1, 3};
}  // namespace

// Needs gEditor.fieldPosition from the last edit or already zeroed, and must run before anything
// calls currentField, since it refills fieldOrder.
void buildFieldLayout() {
    const ContestRules& rules = currentRules();
    const int* order = ORDER_BOTH;
    int length = 10;
    if (rules.messageContent == 1) order = ORDER_NUMBER, length = 8;
    if (rules.messageContent == 2) order = ORDER_GROUP, length = 8;
    int n = 0;
    // In AC mode the time stands in the order twice, first as a normal stop and again at the end,
    // so fieldOrder needs room for 11 entries.
    if (gLog.entryMode == ENTRY_AC) gEditor.fieldOrder[n++] = FIELD_TIME;
    for (int i = 0; i < length; ++i) gEditor.fieldOrder[n++] = order[i];
    // Index of the trailing time, not of the last Tab stop: with ORDER_NUMBER in IC mode it is 7
    // and Tab runs through 0 to 6.
    gEditor.lastPosition = n - 1;

    for (int f = 0; f < FIELD_COUNT; ++f) {
        gEditor.editWidth[f] = BASE_WIDTH[f];
        gEditor.entryOffset[f] = 0;
    }
    // Clamped to the five cells of the group area: 7 becomes 5, -1 becomes 0.
    int groupWidth = rules.groupLength < 0 ? 0 : rules.groupLength > 5 ? 5 : rules.groupLength;
    for (int f : {FIELD_RST_SENT, FIELD_RST_RCVD, FIELD_NUMBER_SENT, FIELD_NUMBER_RCVD})
        gEditor.editWidth[f] = shownWidth(f);
    gEditor.editWidth[FIELD_GROUP_SENT] = gEditor.editWidth[FIELD_GROUP_RCVD] = groupWidth;
    gEditor.entryOffset[FIELD_TIME] = 3;
    gEditor.entryOffset[FIELD_RST_SENT] = gEditor.entryOffset[FIELD_RST_RCVD] = 1;
    int prefix = static_cast<int>(strnlen(gSettings.defaultPrefix, sizeof gSettings.defaultPrefix));
    // The call has ten cells, so 9 is the last offset that still lies inside the field.
    gEditor.entryOffset[FIELD_CALL] = prefix > 9 ? 9 : prefix;
    // A kept position may come from a longer order: 9 fits ORDER_BOTH but not ORDER_NUMBER, and
    // then falls back to the first field.
    if (gEditor.fieldPosition < 0 || gEditor.fieldPosition > gEditor.lastPosition)
        gEditor.fieldPosition = 0;
}

// The position is not checked; callers keep it within 0 to gEditor.lastPosition.
int fieldAtPosition(int position) { return gEditor.fieldOrder[position]; }
int currentField() { return gEditor.fieldOrder[gEditor.fieldPosition]; }
int callPosition() { return gLog.entryMode == ENTRY_AC ? 1 : 0; }

// Marks the screen as drawn even when the caller just reads, because the returned reference can be
// written through.
uint8_t& cellAt(int column) {
    markDrawn();
    return gVideo.cells[gEditor.row][column].ch;
}

void setFieldAttr(int field, int slot) {
    uint8_t attr = colour(slot);
    VideoCell* row = gVideo.cells[gEditor.row];
    for (int c = FIELD_COLUMN[field]; c < FIELD_COLUMN[field] + FIELD_AREA[field]; ++c) row[c].attr = attr;
    markDrawn();
}

// Acts on whatever field is current, so a move switches the old field off before changing
// fieldPosition and the new one on after it.
void highlightCurrent(bool on) {
    setFieldAttr(currentField(), on ? COLOUR_CURRENT_FIELD : COLOUR_LOG_ROW);
}

void placeCursor() { gotoXY(FIELD_COLUMN[currentField()] + gEditor.offset, gEditor.row); }

// Overwrites the whole area, so no characters of a longer old value remain: "14" in a number field
// leaves "14 ".
void showFieldText(int field, const char* text) {
    VideoCell* row = gVideo.cells[gEditor.row];
    markDrawn();
    int column = FIELD_COLUMN[field];
    int i = 0;
    for (; i < FIELD_AREA[field] && text[i]; ++i) row[column + i].ch = static_cast<uint8_t>(text[i]);
    for (; i < FIELD_AREA[field]; ++i) row[column + i].ch = ' ';
}

// size counts the terminator and must be at least 1. A zero cell is read as a blank, since it
// would otherwise end the text early.
void fieldText(int field, char* out, int size) {
    int column = FIELD_COLUMN[field];
    int n = 0;
    for (int c = column; c < column + FIELD_AREA[field] && n < size - 1; ++c) {
        uint8_t ch = cellAt(c);
        if (ch == LOG_SEPARATOR) break;
        out[n++] = ch ? static_cast<char>(ch) : ' ';
    }
    out[n] = 0;
}

int shownWidth(int field) {
    switch (field) {
        case FIELD_RST_SENT: case FIELD_RST_RCVD:
            return gLog.contestMode == 1 ? 2 : 3;
        case FIELD_NUMBER_SENT: case FIELD_NUMBER_RCVD:
            return currentRules().numberType == 2 ? 2 : 3;
        default:
            return FIELD_AREA[field];
    }
}

void shownText(int field, char* out, int size) {
    int width = shownWidth(field);
    // One more than the width leaves room for the terminator: width 2 gives size 3, hence two
    // characters.
    if (size > width + 1) size = width + 1;
    fieldText(field, out, size);
}

namespace {
// The call field's text without trailing blanks; returns its length.
int callOnScreen(char (&text)[16]) {
    fieldText(FIELD_CALL, text, sizeof text);
    int n = static_cast<int>(std::strlen(text));
    while (n > 0 && text[n - 1] == ' ') --n;
    text[n] = 0;
    return n;
}
}  // namespace

void copyCallFromScreen() {
    char text[16];
    int n = callOnScreen(text);
    // The extra byte is the terminator, so a full call writes 11 bytes and an empty one just
    // clears the text.
    std::memcpy(gEditor.record->call, text, static_cast<size_t>(n) + 1);
}

int fieldEntryOffset(int field) {
    int offset = gEditor.entryOffset[field];
    if (field != FIELD_CALL) return offset;
    // A call shorter than the prefix (erased, or never typed): the cursor
    // stands at its end, so that what is typed does not begin with blanks.
    char text[16];
    int length = callOnScreen(text);
    // With the prefix "OH" the offset is 2; a field holding just "O" gives 1 and a blank field 0.
    return length < offset ? length : offset;
}

// Unlike the next and previous moves, this neither calls leaveCallField nor sets firstKeyInField;
// a caller that needs either does it itself.
void moveToPosition(int position) {
    highlightCurrent(false);
    gEditor.fieldPosition = position;
    highlightCurrent(true);
    gEditor.offset = fieldEntryOffset(currentField());
    placeCursor();
}

bool moveToNextField() {
    highlightCurrent(false);
    // Must come before fieldPosition changes, while the call is still the current field.
    if (currentField() == FIELD_CALL) leaveCallField();
    bool passed = false;
    int next = gEditor.fieldPosition + 1;
    // The trailing time is skipped: with lastPosition 7, a move from 6 wraps to 0 and returns
    // true. A move from 7 itself also goes to 0 but returns false.
    if (next == gEditor.lastPosition) {
        next = 0;
        passed = true;
    } else if (next > gEditor.lastPosition) {
        next = 0;
    }
    gEditor.fieldPosition = next;
    highlightCurrent(true);
    gEditor.offset = fieldEntryOffset(currentField());
    gEditor.firstKeyInField = true;
    placeCursor();
    return passed;
}

bool moveToPreviousField() {
    highlightCurrent(false);
    // Going back from the trailing time leads to the first position, as the decrement below turns
    // 1 into 0, and the result is false.
    if (gEditor.fieldPosition == gEditor.lastPosition) gEditor.fieldPosition = 1;
    bool none = gEditor.fieldPosition == 0;
    if (!none) --gEditor.fieldPosition;
    highlightCurrent(true);
    gEditor.offset = fieldEntryOffset(currentField());
    gEditor.firstKeyInField = true;
    placeCursor();
    return none;
}

bool onWaitingRow() { return gEditor.mode == EDIT_NEW && gLog.lastRowWaiting; }

void markChanged() {
    // Set before the early return, so that the rest of the key's handling sees the change even
    // while the row is still waiting.
    gEditor.changed = true;
    // The waiting row becomes a contact (and the log modified) only if the
    // row still differs when the key is done.
    if (gEditor.beganOnWaitingRow && gLog.lastRowWaiting) return;
    gLog.logModified = true;
    if (gEditor.mode == EDIT_NEW) gLog.lastRowWaiting = false;
}

void markSetUpChanged(int field) {
    if (gEditor.beganOnWaitingRow)
        keepSetUpInUntouchedRow(field);
    else
        markChanged();
}

void editorBeep(int hz) {
    if (gSettings.beeps) tone(hz, 150);
}

// Typed characters exist just on the screen until parseRow runs, so code that reads the record in
// mid-edit, such as the Ctrl-F copy, calls this first.
void bringRecordUpToDate() {
    if (gEditor.changed) parseRow(*gEditor.record, gEditor.mode, false);
}
