// SPDX-License-Identifier: GPL-3.0-or-later
// The entry editor's command keys: record navigation, insert and delete,
// time and band, checks and windows, the menu, FastSave, quitting, and the
// Space, Plus and Insert options. Keys not taken here are typed (32-255) or
// go to the CW key handler.
#include <cstdio>

#include "app/editor_hooks.h"
#include "app/check_partial.h"
#include "app/editor_result.h"
#include "app/entry_editor.h"
#include "app/entry_editor_fields.h"
#include "app/help_screen.h"
#include "app/log_window.h"
#include "app/summary_window.h"
#include "app/written_notices.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/video_memory.h"
#include "radio/radio.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/status_message.h"

namespace {
constexpr int BEEP_ADJUSTED = 1500;
constexpr int KEY_PLUS = '+';
constexpr int KEY_ALT_F8 = KEY_ALT_F1 + 7;
constexpr int KEY_ALT_F2 = KEY_ALT_F1 + 1;
constexpr int KEY_F8 = KEY_F1 + 7;
constexpr int KEY_F9 = KEY_F1 + 8;

// The field's own colour: highlighted when the cursor is in it.
int fieldSlot(int field) { return field == currentField() ? COLOUR_CURRENT_FIELD : COLOUR_LOG_ROW; }

void showTimeField() {
    char text[8];
    int time = gEditor.record->time;
    std::snprintf(text, sizeof text, "%02d%02d", (time / 60) % 100, time % 60);
    showFieldText(FIELD_TIME, text);
    setFieldAttr(FIELD_TIME, fieldSlot(FIELD_TIME));
}

void showBandField() {
    char text[8];
    std::snprintf(text, sizeof text, "%3d", gEditor.record->band);
    showFieldText(FIELD_BAND, text);
    setFieldAttr(FIELD_BAND, fieldSlot(FIELD_BAND));
}

// Alt-O and Alt-P: one minute back or on, within the day.
void adjustTime(int minutes) {
    if (gLog.entryMode != ENTRY_IC) return;
    int time = (gEditor.record->time % 1440 + minutes + 1440) % 1440;
    gEditor.record->time = static_cast<uint16_t>(time);
    showTimeField();
    editorBeep(BEEP_ADJUSTED);
    // A time set by hand is the row's own: the clock no longer moves it (with
    // either time stamp setting), and on the waiting row it stays so when the
    // editor comes back to the row.
    gEditor.clockRunning = false;
    if (gEditor.beganOnWaitingRow) gLog.waitingRowClockStopped = true;
    markSetUpChanged(FIELD_TIME);
}

// A band set up on the waiting row is kept for the next contact even when
// the row is dropped and opened again.
void setBand(int band) {
    gEditor.record->band = static_cast<int16_t>(band);
    showBandField();
    editorBeep(BEEP_ADJUSTED);
    if (gEditor.beganOnWaitingRow) gLog.nextContactBand = static_cast<int16_t>(band);
    markSetUpChanged(FIELD_BAND);
}

void toggleBand() {
    const ContestRules& rules = currentRules();
    if (rules.band2 == 0) return;
    const QsoRecord& record = *gEditor.record;
    setBand(record.band == rules.band1 ? rules.band2 : rules.band1);
    radioBandEdited(record.band);
}

void takeBandFromRadio() {
    int band = gEditorHooks.takeRadioBand ? gEditorHooks.takeRadioBand() : 0;
    if (band <= 0) return;
    // Only the new row takes the radio's band; a contact already in the log
    // (or one inserted above others) keeps its own, and the band waits for
    // the next contact.
    if (gEditor.mode != EDIT_NEW) {
        gLog.nextContactBand = static_cast<int16_t>(band);
        return;
    }
    setBand(band);
}

void checkPartialNow() {
    bringRecordUpToDate();
    checkPartial(*gEditor.record, gLog.editIndex - 1, false);
}

// F10: the menu's flags become the result; an entry-mode change keeps the
// same field under the cursor.
int openMainMenu() {
    // The menu ends the edit of the row as far as a save or a print sees it.
    if (!acceptRowTime()) return 0;
    bringRecordUpToDate();
    keepLogModified();
    int modeBefore = gLog.entryMode;
    int contestModeBefore = gLog.contestMode;
    int result = gEditorHooks.mainMenu ? gEditorHooks.mainMenu() : 0;
    followContestMode(contestModeBefore);
    if (modeBefore != gLog.entryMode) {
        if (modeBefore == ENTRY_AC) {
            if (gEditor.fieldPosition > 0) --gEditor.fieldPosition;
        } else {
            gEditor.fieldPosition = gEditor.fieldPosition == gEditor.lastPosition ? 0 : gEditor.fieldPosition + 1;
        }
        if (result == 0) result = RESULT_REENTER;
        gEditor.keepPosition = true;
    }
    showStatus(STATUS_ALL);
    return result;
}

// Alt-X: K and ESC go on to the save question; a cancelled save stays.
void askQuit() {
    // A save from here writes the row as it is typed.
    bringRecordUpToDate();
    int answer = askYesNo(QUESTION_ESC_CANCELS, "Varmistus", "%s",
                          "Oletko varma, että haluat lopettaa? (K/[E])"_cp);
    if (answer == 0) return;
    if (askSaveFirst() == 0) return;
    if (gEditorHooks.quitProgram) gEditorHooks.quitProgram(0);
}

// Space with spaceJumpsToReceived: from the call to the field after it, from
// elsewhere back to the call. In the mark field it is typed.
bool spaceJump() {
    if (currentField() == FIELD_MARK) return false;
    int call = callPosition();
    if (gEditor.fieldPosition == call) {
        highlightCurrent(false);
        leaveCallField();
        moveToPosition(call + 1);
    } else {
        moveToPosition(call);
    }
    gEditor.firstKeyInField = true;
    return true;
}

void insertKey() {
    if (!gSettings.insertSendsMessage) {
        toggleInsertMode();
        showStatus(STATUS_INSERT);
        return;
    }
    if (gSettings.insertPlusAdvanced) copyCallFromScreen();
    if (gEditorHooks.sendCwMessage) gEditorHooks.sendCwMessage(CW_MSG_INS);
    int afterCall = callPosition() + 1;
    if (gSettings.insertMovesToReceived && gEditor.fieldPosition != afterCall) {
        highlightCurrent(false);
        leaveCallField();
        moveToPosition(afterCall);
        gEditor.firstKeyInField = true;
    }
}
}  // namespace

bool editorCommandKey(int key, int& result) {
    result = 0;
    clearNoticeOnKey(key);  // also the keys read while the clock runs
    switch (key) {
        case KEY_ENTER:
        case KEY_DOWN:
            if (onWaitingRow())
                editorBeep(BEEP_REFUSED);
            else
                result = RESULT_NEXT;
            return true;
        case KEY_UP:
            result = onWaitingRow() ? RESULT_DISCARD_NEW : RESULT_PREVIOUS;
            return true;
        case KEY_TAB:
            if (moveToNextField()) result = RESULT_NEXT;
            return true;
        case KEY_SHIFT_TAB:
            if (moveToPreviousField()) result = RESULT_PREVIOUS;
            return true;
        case KEY_LEFT: case KEY_RIGHT: case KEY_HOME: case KEY_END: case KEY_BACKSPACE: case KEY_DEL:
            result = cursorKey(key);
            return true;
        case KEY_PGUP: result = RESULT_PAGE_UP; return true;
        case KEY_PGDN: result = RESULT_PAGE_DOWN; return true;
        case KEY_CTRL_PGUP: result = RESULT_FIRST; return true;
        case KEY_CTRL_PGDN: result = RESULT_LAST; return true;
        case KEY_CTRL_N:
            gLog.logModified = true;
            result = RESULT_INSERT;
            return true;
        case KEY_CTRL_Y:
        case KEY_F11:
            gLog.logModified = true;
            gEditor.discardEdit = true;
            result = RESULT_DELETE;
            return true;
        case KEY_CTRL_R:
            // Redraws the terminal whole too: text that something else wrote
            // over the window goes with it.
            requestRepaint();
            result = REDRAW_ROWS | REDRAW_SCREEN;
            return true;
        case KEY_CTRL_F: result = copyFieldDownDialog(); return true;
        case KEY_ALT_F:
            if (gLog.entryMode == ENTRY_AC || gEditor.fieldPosition == gEditor.lastPosition)
                moveToPosition(0);
            else
                moveToPosition(gEditor.lastPosition);
            gEditor.firstKeyInField = true;
            return true;
        case KEY_ALT_O: adjustTime(-1); return true;
        case KEY_ALT_P: adjustTime(+1); return true;
        case KEY_ALT_B: case KEY_ALT_F1: case KEY_ALT_F2: toggleBand(); return true;
        case KEY_RADIO_EVENT: takeBandFromRadio(); return true;
        case KEY_F8:
            if (!gSettings.autoCheckPartialAlways) gEditor.autoCheckPartialActive = false;
            checkPartialNow();
            return true;
        case KEY_ALT_F8:
            gEditor.autoCheckPartialActive = true;
            if (gEditorHooks.setSideWindowMode) gEditorHooks.setSideWindowMode(SIDE_WINDOW_CHECK_PARTIAL);
            checkPartialNow();
            return true;
        case KEY_F9:
            bringRecordUpToDate();
            showDupeLine();
            if (gEditorHooks.checkCall) gEditorHooks.checkCall(*gEditor.record, gLog.editIndex - 1);
            return true;
        case KEY_ALT_M:
            if (gEditorHooks.setSideWindowMode) gEditorHooks.setSideWindowMode(SIDE_WINDOW_DISTRICT_MAP);
            return true;
        case KEY_ALT_H: showHelp(); return true;
        case KEY_F10: result = openMainMenu(); return true;
        case KEY_ALT_S:
            // The FastSave file holds the row as it is typed.
            bringRecordUpToDate();
            if (gEditorHooks.fastSave) gEditorHooks.fastSave();
            noticeFastSave();
            return true;
        case KEY_ALT_X: askQuit(); return true;
        case KEY_SPACE: return gSettings.spaceJumpsToReceived && spaceJump();
        case KEY_PLUS:
            if (!gSettings.plusSendsMessage) return false;
            if (gEditorHooks.sendCwMessage) gEditorHooks.sendCwMessage(CW_MSG_PLUS);
            highlightCurrent(false);
            result = RESULT_NEXT;
            return true;
        case KEY_INS: insertKey(); return true;
        default: return false;
    }
}
