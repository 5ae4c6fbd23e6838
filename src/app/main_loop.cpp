// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop. Window rows are 0..5 (screen rows 15-20); the top row shows
// record current - cursorRow.
//
// The row waiting for the next contact: step 5 keeps a new record at the end
// of the log (gLog.lastRowWaiting while nothing has changed it). It is not a
// contact, so whole-log operations leave it out, and any result that moves
// the cursor off it without storing it drops it again. Its time and band are
// settings for the next contact: changing them leaves it waiting. The band
// the radio reports goes only to it and to a contact as it is entered.
#include "app/main_loop.h"

#include "app/editor_result.h"
#include "app/entry_editor.h"
#include "app/editor_hooks.h"
#include "app/new_record.h"
#include "model/log_store.h"
#include "app/log_window.h"
#include "app/screen_frame.h"
#include "app/summary_window.h"
#include "platform/cp437.h"
#include "model/contest_rules.h"
#include "rules/scoring.h"
#include "ui/dialogs.h"
#include "model/log_clock.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "app/user_info_form.h"

MainLoopState gMainLoop;

namespace {
constexpr int LAST_WINDOW_ROW = LOG_WINDOW_ROWS - 1;
constexpr int SCREEN_FIRST_RECORD = 1, SCREEN_REDRAW = 2, SCREEN_EMPTY_LOG = 4;

int smaller(int a, int b) { return a < b ? a : b; }

void enterInitialState() {
    gMainLoop.redrawRows = 1;
    gMainLoop.screenFlags = SCREEN_FIRST_RECORD | SCREEN_REDRAW;
    gMainLoop.editorMode = EDIT_EXISTING;
}

// FATAL ERROR 102, as the way back begins: what was typed into the row goes
// into its record now, while the row is still on the screen (the restart's
// recount scores it), so a new row typed and interrupted is not kept as a
// contact with the defaults. The editor then returns without storing again.
void keepRowForRestart() {
    if (!gEditor.discardEdit) keepEditForExit();
    if (gEditor.active) gEditor.discardEdit = true;
}

// Control is back in the loop after FATAL ERROR 102: whatever the returning
// dialogs left behind is given back, and the loop starts again in its
// initial state (first record, whole screen).
void restartLoop() {
    gScreen.restartPending = false;
    while (gScreen.windowDepth > 0) closeWindow();
    while (gScreen.attrDepth > 0) popAttrs();
    gEditor.active = false;
    gEditor.discardEdit = false;
    gEditor.keepPosition = false;
    // The loop restarts on the first record: the cursor leaves the waiting row.
    if (gLog.lastRowWaiting && gLog.count > 0) --gLog.count;
    gLog.lastRowWaiting = false;
    enterInitialState();
}

void drawAllRows() {
    int top = gMainLoop.current - gMainLoop.cursorRow;
    for (int r = 0; r < LOG_WINDOW_ROWS; ++r) {
        int index = top + r;
        if (index >= 0 && index < gLog.count)
            showRow(r, recordAt(index));
        else
            showEmptyRow(r);
    }
}

// A band set up for the next contact must still be one of the contest's.
bool contestBand(int band) {
    const ContestRules& rules = currentRules();
    return band > 0 && (band == rules.band1 || band == rules.band2);
}

void openWaitingRow(int index) {
    initNewRecord(index);
    gLog.lastRowWaiting = true;
    gLog.waitingRowClockStopped = false;
    if (contestBand(gLog.nextContactBand)) recordAt(index).band = gLog.nextContactBand;
}

// Step 5: the record under the cursor always exists.
void ensureCurrentRecord() {
    MainLoopState& m = gMainLoop;
    if (m.current >= gLog.count) {
        if (logIsFull() && gLog.count > 0) {
            errorBox("%s", "Muistia ei ole enää jäljellä!"_cp);
            m.current = gLog.count - 1;
            m.editorMode = EDIT_EXISTING;
            // The rows were scrolled for a record that is not coming: show the
            // window as it now stands, so no contact is shown twice.
            if (m.cursorRow > m.current) m.cursorRow = m.current;
            drawAllRows();
        } else {
            m.current = gLog.count;
            ++gLog.count;
            openWaitingRow(m.current);
            gLog.fastSaveMarks[m.current] = 0;
            m.editorMode = EDIT_NEW;
            if (gLog.count == gLog.capacity - 50) errorBox("%s", "Varoitus: Muistiä jäljellä enää 50 QSOon!"_cp);
            return;
        }
    }
    if (gLog.lastRowWaiting && m.current == gLog.count - 1)
        m.editorMode = EDIT_NEW;
    else if (m.editorMode != EDIT_INSERTED)
        m.editorMode = EDIT_EXISTING;
}

// contactEntered: the new row was stored as a contact in this pass; only
// such a contact takes the band the radio is asked for.
void stepNext(bool contactEntered) {
    MainLoopState& m = gMainLoop;
    if (contactEntered && m.current == gLog.count - 1 ) {
        int band = gEditorHooks.bandAfterQso ? gEditorHooks.bandAfterQso() : 0;
        QsoRecord& record = recordAt(m.current);
        if (band > 0 && band != record.band) {
            // Rescored, so the tallies follow the band the contact is kept on.
            gLog.editIndex = m.current;
            gLog.editSnapshot = record;
            record.band = static_cast<int16_t>(band);
            gLog.logModified = true;
            gLog.fastSaveMarks[m.current] = 0;
            scoreAndShow(SCORE_REPLACE);
            showRow(m.cursorRow, record);
        }
    }
    if (m.cursorRow + 1 > LAST_WINDOW_ROW) {
        m.cursorRow = LAST_WINDOW_ROW;
        scrollRowsUp(0);
        ++m.current;
        if (m.current < gLog.count) showRow(LAST_WINDOW_ROW, recordAt(m.current));
    } else {
        ++m.cursorRow;
        ++m.current;
    }
}

void stepPrevious() {
    MainLoopState& m = gMainLoop;
    if (m.current == 0) return;
    if (m.cursorRow == 0) {
        scrollRowsDown(0);
        showRow(0, recordAt(m.current - 1));
    } else {
        --m.cursorRow;
    }
    --m.current;
}

void discardNew() {
    MainLoopState& m = gMainLoop;
    if (gLog.count > 0) --gLog.count;
    gLog.lastRowWaiting = false;
    showEmptyRow(m.cursorRow);
    if (m.current > 0) --m.current;
    if (m.cursorRow > 0) --m.cursorRow;
}

void deleteCurrent(bool scored) {
    MainLoopState& m = gMainLoop;
    if (scored) scoreAndShow(SCORE_REMOVE);
    scrollRowsUp(m.cursorRow);
    removeRecordAt(m.current);
    int top = m.current - m.cursorRow;
    if (gLog.count - top == LAST_WINDOW_ROW) showEmptyRow(LAST_WINDOW_ROW);
    if (gLog.count - top > LAST_WINDOW_ROW) showRow(LAST_WINDOW_ROW, recordAt(top + LAST_WINDOW_ROW));
}

void insertAtCurrent() {
    MainLoopState& m = gMainLoop;
    if (logIsFull()) {
        errorBox("%s", "Muistia ei ole enää jäljellä!"_cp);
        return;
    }
    scrollRowsDown(m.cursorRow);
    insertRecordAt(m.current);
    initNewRecord(m.current);
    showEmptyRow(m.cursorRow);
    m.editorMode = EDIT_INSERTED;
}

void pageUp() {
    MainLoopState& m = gMainLoop;
    if (m.current < LOG_WINDOW_ROWS) {
        m.current = 0;
        m.cursorRow = 0;
    } else {
        m.current -= LOG_WINDOW_ROWS;
        if (m.current - m.cursorRow < 0) m.cursorRow = m.current;
    }
    m.redrawRows = 1;
}

void pageDown() {
    MainLoopState& m = gMainLoop;
    if (m.current >= gLog.count - LOG_WINDOW_ROWS) {
        m.current = gLog.count - 1;
        m.cursorRow = smaller(LAST_WINDOW_ROW, gLog.count - 1);
    } else {
        m.current += LOG_WINDOW_ROWS;
        int lowestTop = gLog.count - LOG_WINDOW_ROWS;  // the window ends with the last record
        if (m.current - m.cursorRow > lowestTop) m.cursorRow = m.current - lowestTop;
    }
    m.redrawRows = 1;
}

void requestFlags(int result) {
    MainLoopState& m = gMainLoop;
    if (result & REDRAW_ROWS) m.redrawRows = 1;
    if (result & REDRAW_SCREEN) m.screenFlags = SCREEN_REDRAW;
    int low = result & 0x0F;
    if (low == RESET_VIEW || low == NEW_LOG) {
        // The log was replaced or emptied: no row of it is waiting, and
        // nothing is set up for its next contact.
        gLog.lastRowWaiting = false;
        gLog.nextContactBand = 0;
    }
    if (low == RESET_VIEW) {
        m.screenFlags = SCREEN_FIRST_RECORD | SCREEN_REDRAW;
        m.redrawRows = 1;
    } else if (low == NEW_LOG) {
        m.screenFlags = SCREEN_FIRST_RECORD | SCREEN_REDRAW | SCREEN_EMPTY_LOG;
        m.redrawRows |= 2;
    }
}

// The cursor was on the untouched waiting row when the edit ended: a result
// that moves off it drops it. Returns the result to act on instead.
int leaveWaitingRow(int result) {
    MainLoopState& m = gMainLoop;
    switch (result) {
        case RESULT_NEXT:
            return RESULT_NONE;  // nothing to store: stay on it
        case RESULT_PREVIOUS:
        case RESULT_DISCARD_NEW:
            return RESULT_DISCARD_NEW;
        case RESULT_DELETE:
            // Never scored, so nothing to withdraw; step 5 opens it again.
            --gLog.count;
            gLog.lastRowWaiting = false;
            showEmptyRow(m.cursorRow);
            return RESULT_NONE;
        case RESULT_INSERT:
        case RESULT_PAGE_UP:
        case RESULT_FIRST:
            --gLog.count;
            gLog.lastRowWaiting = false;
            if (result == RESULT_INSERT) {
                insertAtCurrent();
                if (m.cursorRow < LAST_WINDOW_ROW) showEmptyRow(m.cursorRow + 1);
                return RESULT_NONE;
            }
            return result;
        default:
            return result;
    }
}

void actOnResult(int result, int editedMode, bool onWaitingRow, bool contactEntered) {
    MainLoopState& m = gMainLoop;
    if (onWaitingRow) result = leaveWaitingRow(result);
    switch (result) {
        case RESULT_NONE: break;
        case RESULT_NEXT: stepNext(contactEntered); break;
        case RESULT_PREVIOUS: stepPrevious(); break;
        case RESULT_DISCARD_NEW: discardNew(); break;
        case RESULT_DELETE:
            // A new or just inserted record that Ctrl-Y deletes was never scored.
            deleteCurrent(editedMode == EDIT_EXISTING);
            break;
        case RESULT_INSERT: insertAtCurrent(); break;
        case RESULT_PAGE_UP: pageUp(); break;
        case RESULT_PAGE_DOWN: pageDown(); break;
        case RESULT_FIRST:
            m.current = 0;
            m.cursorRow = 0;
            m.redrawRows = 1;
            break;
        case RESULT_LAST:
            m.current = gLog.count - 1;
            m.cursorRow = smaller(LAST_WINDOW_ROW, gLog.count - 1);
            m.redrawRows = 1;
            break;
        default: requestFlags(result); break;
    }
    if (m.current < 0) m.current = 0;
    if (m.cursorRow < 0) m.cursorRow = 0;
}

bool budgetSpent() {
    return gMainLoop.maxEditorCalls >= 0 && gMainLoop.editorCalls >= gMainLoop.maxEditorCalls;
}

// One pass of the loop (steps 1-9). False when the test budget is spent: the
// pass then stops after step 5, before the next editor call.
bool mainLoopPass() {
    MainLoopState& m = gMainLoop;
    if (gScreen.restartPending) restartLoop();
    if (m.screenFlags & SCREEN_FIRST_RECORD) {
        m.current = 0;
        m.cursorRow = 0;
        m.screenFlags &= ~SCREEN_FIRST_RECORD;
    }
    if (m.redrawRows == 2) {
        setContestDateToday();
        userInfoForm();
    }
    if (m.screenFlags & SCREEN_REDRAW) {
        if (m.screenFlags & SCREEN_EMPTY_LOG) {
            gLog.count = 0;
            gLog.lastRowWaiting = false;
        }
        drawScreenFrame();
        recountAndShow();
        showStatus(STATUS_ALL);
        m.screenFlags &= ~(SCREEN_REDRAW | SCREEN_EMPTY_LOG);
    }
    if (m.redrawRows != 0) {
        drawAllRows();
        m.redrawRows = 0;
    }
    ensureCurrentRecord();
    // A test run ends here, with the screen and the next record ready.
    if (budgetSpent()) return false;
    QsoRecord& record = recordAt(m.current);
    gLog.editIndex = m.current;
    gLog.editSnapshot = record;
    int mode = m.editorMode;
    const bool startedOnNewRow = mode == EDIT_NEW;
    int result;
    for (;;) {
        showRow(m.cursorRow, record);
        result = editRecord(record, mode);
        if (gScreen.restartPending) {
            // The call was cut short by FATAL ERROR 102: not acted on.
            restartLoop();
            return true;
        }
        ++m.editorCalls;
        if (result != RESULT_REENTER || budgetSpent()) break;
        if (gEditor.stored) {
            // Stored by the first call: the record is an existing contact now.
            mode = EDIT_EXISTING;
            gLog.editSnapshot = record;
        }
        gEditor.keepPosition = true;
    }
    if (result == RESULT_REENTER) return false;
    bool onWaitingRow = gLog.lastRowWaiting && m.current == gLog.count - 1;
    showRow(m.cursorRow, record);
    m.editorMode = EDIT_EXISTING;
    actOnResult(result, mode, onWaitingRow, startedOnNewRow && !onWaitingRow);
    return true;
}
}  // namespace

void resetMainLoop() {
    gMainLoop = MainLoopState{};
    gMainLoop.maxEditorCalls = -1;
    enterInitialState();
}

void runMainLoopSteps(int maxEditorCalls, bool fromInitialState) {
    gMainLoop.maxEditorCalls = maxEditorCalls;
    gMainLoop.editorCalls = 0;
    if (fromInitialState) enterInitialState();
    setOutOfMemoryRestart(keepRowForRestart);
    while (mainLoopPass()) {
    }
    setOutOfMemoryRestart(nullptr);
}

void runMainLoop() {
    runMainLoopSteps(-1);
    // Only a spent budget ends the loop, and the program's loop has none.
    for (;;) runMainLoopSteps(-1);
}
