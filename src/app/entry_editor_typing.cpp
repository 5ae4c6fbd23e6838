// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into the entry row (insert or overwrite), the automatic moves to the
// next field, the AC time carry, and the cursor and deletion keys.
#include <cstdio>
#include <cstring>

#include "app/editor_hooks.h"
#include "app/check_partial.h"
#include "app/editor_result.h"
#include "app/entry_editor.h"
#include "app/entry_editor_fields.h"
#include "app/log_window.h"
#include "app/summary_window.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/key_codes.h"
#include "platform/video_memory.h"
#include "ui/screen.h"

namespace {
bool isDigitKey(int key) { return key >= '0' && key <= '9'; }
bool isLetterKey(int key) { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'); }

int fieldEnd(int field) { return FIELD_COLUMN[field] + FIELD_AREA[field]; }

// Offset of the last non-blank cell of the current field's area, -1 when empty.
int lastNonBlank(int field) {
    for (int c = fieldEnd(field) - 1; c >= FIELD_COLUMN[field]; --c)
        if (cellAt(c) != ' ' && cellAt(c) != 0) return c - FIELD_COLUMN[field];
    return -1;
}

// The cells from column up to the field's end move one left; the last is blank.
void shiftLeftFrom(int field, int column) {
    int end = fieldEnd(field);
    for (int c = column; c < end - 1; ++c) cellAt(c) = cellAt(c + 1);
    if (column < end) cellAt(end - 1) = ' ';
}

// Insert: the cells from column up to the last one the operator can type in
// move one right; the last of them is lost, as in a full call field.
void shiftRightFrom(int field, int column) {
    int end = FIELD_COLUMN[field] + gEditor.editWidth[field];
    for (int c = end - 1; c > column; --c) cellAt(c) = cellAt(c - 1);
}

// Auto Check Partial after a change, when it is on and showing.
void refreshAutoCheckPartial() {
    if (!gEditor.autoCheckPartialActive || gSideWindow.mode != SIDE_WINDOW_CHECK_PARTIAL) return;
    parseRow(*gEditor.record, gEditor.mode, false);
    checkPartial(*gEditor.record, gLog.editIndex - 1, true);
}

// AC mode: a digit typed over a larger last minute digit moves the time past
// the next ten minutes (1 over 12:38 gives 12:41, 2 over 12:58 gives 13:02).
void carryAcTime(int key) {
    if (gLog.entryMode != ENTRY_AC || currentField() != FIELD_TIME) return;
    if (!gEditor.keyIsFirstInField || !isDigitKey(key) || gEditor.offset != 3) return;
    int column = FIELD_COLUMN[FIELD_TIME];
    uint8_t under = cellAt(column + 3);
    if (!isDigitKey(under) || under <= key) return;
    for (int i = 0; i < 3; ++i)
        if (!isDigitKey(cellAt(column + i))) return;
    int hours = (cellAt(column) - '0') * 10 + (cellAt(column + 1) - '0');
    int tens = cellAt(column + 2) - '0';
    if (tens >= 5) {
        tens = 0;
        hours = (hours + 1) % 24;  // 23:5x runs on to 00:0x
    } else {
        ++tens;
    }
    char text[4];
    std::snprintf(text, sizeof text, "%02d", hours % 100);
    cellAt(column) = static_cast<uint8_t>(text[0]);
    cellAt(column + 1) = static_cast<uint8_t>(text[1]);
    cellAt(column + 2) = static_cast<uint8_t>('0' + tens);
}

// The call on screen ends at the cursor and is complete: a digit belongs to
// the next field.
bool digitEndsCall(int key) {
    if (currentField() != FIELD_CALL || !isDigitKey(key)) return false;
    char text[16];
    fieldText(FIELD_CALL, text, sizeof text);
    int n = static_cast<int>(std::strlen(text));
    while (n > 0 && text[n - 1] == ' ') --n;
    text[n] = 0;
    return n == gEditor.offset && isCompleteCall(text);
}
}  // namespace

int typeCharacter(int key) {
    int field = currentField();
    if ((field == FIELD_TIME || field == FIELD_BAND) && !isDigitKey(key)) {
        // A time and a band hold digits only (a letter would be read back as
        // 0). The refused key is no key for the field: the next digit is
        // still its first one.
        editorBeep(BEEP_REFUSED);
        gEditor.firstKeyInField = gEditor.keyIsFirstInField;
        return 0;
    }
    markChanged();
    if (field == FIELD_GROUP_SENT) gEditor.sentGroupEdited = true;
    // The band is shown to the right (" 80"): a digit typed at the start of
    // the field starts a new band, so that 40 over 80 is 40 and not 400.
    if (field == FIELD_BAND && gEditor.offset == 0) showFieldText(FIELD_BAND, "   ");
    carryAcTime(key);
    bool autoMove = digitEndsCall(key) ||
                    (gSettings.autoTab && field == FIELD_NUMBER_RCVD && isLetterKey(key));
    if (autoMove && moveToNextField()) return RESULT_NEXT;
    field = currentField();
    int width = gEditor.editWidth[field];
    int column = FIELD_COLUMN[field] + gEditor.offset;
    uint8_t ch = upcase(static_cast<uint8_t>(key));
    if (gEditor.offset < width - 1) {
        if (gScreen.insertMode) shiftRightFrom(field, column);
        cellAt(column) = ch;
        ++gEditor.offset;
    } else {
        if (width > 0 && gEditor.offset < FIELD_AREA[field]) cellAt(column) = ch;
        if (moveToNextField()) return RESULT_NEXT;
    }
    refreshAutoCheckPartial();
    return 0;
}

namespace {
// The characters of the row being edited, to tell whether a deleting key
// removed anything: one that removes nothing is no edit, so it neither
// modifies the log nor rescores a contact. (Whether the waiting row is a
// contact is decided by comparing it with its untouched self.)
struct RowText {
    uint8_t ch[SCREEN_COLUMNS];
};

RowText rowText() {
    RowText text;
    for (int c = 0; c < SCREEN_COLUMNS; ++c) text.ch[c] = gVideo.cells[gEditor.row][c].ch;
    return text;
}

void markChangedIfRowDiffers(const RowText& before) {
    if (std::memcmp(before.ch, rowText().ch, sizeof before.ch) == 0) return;
    markChanged();
    refreshAutoCheckPartial();
}
}  // namespace

int cursorKey(int key) {
    int field = currentField();
    int width = gEditor.editWidth[field];
    int column = FIELD_COLUMN[field];
    switch (key) {
        case KEY_LEFT:
            if (gEditor.offset > 0) {
                --gEditor.offset;
                return 0;
            }
            return moveToPreviousField() ? RESULT_PREVIOUS : 0;
        case KEY_RIGHT:
            if (gEditor.offset + 1 < width) {
                ++gEditor.offset;
                return 0;
            }
            return moveToNextField() ? RESULT_NEXT : 0;
        case KEY_HOME:
            if (gEditor.offset != 0) {
                gEditor.offset = 0;
                return 0;
            }
            // At the start of the first field Home stays there (the field's
            // entry offset would take it inside again).
            if (gEditor.fieldPosition != 0) moveToPosition(0);
            return 0;
        case KEY_END: {
            int last = lastNonBlank(field);
            int offset = last < 0 ? 0 : last + 1;
            if (offset >= FIELD_AREA[field]) offset = FIELD_AREA[field] - 1;
            // Never past the editable cells (an SSB report, a short group).
            if (width > 0 && offset > width - 1) offset = width - 1;
            gEditor.offset = offset;
            return 0;
        }
        case KEY_BACKSPACE: {
            RowText before = rowText();
            if (gEditor.offset > 0) {
                shiftLeftFrom(field, column + gEditor.offset - 1);
                --gEditor.offset;
            } else if (gEditor.fieldPosition >= 1 && gEditor.fieldPosition <= gEditor.lastPosition - 1) {
                moveToPreviousField();
                int previous = currentField();
                int last = lastNonBlank(previous);
                gEditor.offset = last < 0 ? 0 : last;
                cellAt(FIELD_COLUMN[previous] + gEditor.offset) = ' ';
            } else {
                return 0;
            }
            markChangedIfRowDiffers(before);
            return 0;
        }
        case KEY_DEL: {
            RowText before = rowText();
            shiftLeftFrom(field, column + gEditor.offset);
            markChangedIfRowDiffers(before);
            return 0;
        }
        default:
            return 0;
    }
}
