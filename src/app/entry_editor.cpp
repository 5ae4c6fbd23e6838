// SPDX-License-Identifier: GPL-3.0-or-later
// The entry editor's frame: entering an edit, waiting for keys with the clock
// running, dispatching them and returning. Field moves, typing, parsing and
// the command keys are in the other entry_editor and editor_keys files.
#include "app/entry_editor.h"

#include <cstdio>
#include <cstring>

#include "app/editor_hooks.h"
#include "app/editor_result.h"
#include "app/entry_editor_fields.h"
#include "app/log_window.h"
#include "cw/cw_messages.h"
#include "model/contest_rules.h"
#include "model/log_clock.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/program_clock.h"
#include "platform/video_memory.h"
#include "radio/radio.h"
#include "ui/idle_wait.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "voice/voice_keyer.h"

namespace {
constexpr int COLOUR_DUPE_LINE = 28;

void clearDupeLine() {
    uint8_t attr = colour(COLOUR_DUPE_LINE);
    for (int c = 0; c < 35; ++c) gVideo.cells[DUPE_ROW][c] = VideoCell{' ', attr};
    markDrawn();
}

bool clockFollowsRecord() { return gEditor.clockRunning && gLog.entryMode == ENTRY_IC; }

// The next key. While a new record waits with its clock running, the clock is
// served between keys; the wait sleeps in poll either way, until the clock's
// next second (or a short turn while CW needs one).
int readEditorKey() {
    int quickEmpties = 0;
    while (clockFollowsRecord()) {
        if (keyWaiting() || radioEventPending()) break;
        serviceCw();
        serviceVoice();
        tickClock();
        runSecondWork();
        editorClockTurn();
        uint64_t started = monotonicMs();
        int key = pollKey(idleWaitMsNow());
        if (key != KEY_NONE) return key;
        // A poll that never waits is the test key queue run dry: the blocking
        // read below ends that instead of turning here for ever.
        quickEmpties = monotonicMs() - started >= 1 ? 0 : quickEmpties + 1;
        if (quickEmpties > 1000) break;
    }
    return waitKeyOrEvent();
}

}  // namespace

void beginEdit(QsoRecord& record, int mode) {
    gEditor.record = &record;
    gEditor.active = true;
    gEditor.mode = mode;
    gEditor.row = gVideo.cursorY;
    if (gEditor.row < FIRST_LOG_ROW || gEditor.row >= FIRST_LOG_ROW + LOG_WINDOW_ROWS)
        gEditor.row = FIRST_LOG_ROW;
    gEditor.clockRunning = mode == EDIT_NEW && gLog.entryMode == ENTRY_IC && !gLog.waitingRowClockStopped;
    gEditor.changed = false;
    gEditor.sentGroupEdited = false;
    gEditor.firstKeyInField = true;
    gEditor.stored = false;
    gEditor.beganOnWaitingRow = false;
    gEditor.shownTime = record.time;
    buildFieldLayout();
    if (mode != EDIT_EXISTING && !gEditor.keepPosition) gEditor.fieldPosition = 0;
    gEditor.keepPosition = false;
    highlightCurrent(true);
    gEditor.offset = fieldEntryOffset(currentField());
    placeCursor();
    clearDupeLine();
    rememberUntouchedRow();
    if (gSettings.autoCheckPartialAlways) gEditor.autoCheckPartialActive = true;
    // The time shown follows the clock from the first moment.
    if (clockFollowsRecord()) editorClockTurn();
}

namespace {
int leaveEditor(int result) {
    QsoRecord& record = *gEditor.record;
    // A discarded edit leaves the record alone: after a log was loaded from
    // the menu it is the new log's record, which the old row must not touch.
    if (currentField() == FIELD_CALL && !gEditor.discardEdit) {
        copyCallFromScreen();
        showDupeLine();
    }
    if (!gEditor.discardEdit && (gEditor.mode == EDIT_INSERTED || gEditor.changed)) {
        parseRow(record, gEditor.mode, true);
        gEditor.stored = true;
        if (gSettings.autoSave == 1 && gEditorHooks.fastSave) gEditorHooks.fastSave();
    }
    gEditor.discardEdit = false;
    gEditor.active = false;
    return result;
}
}  // namespace

void resetEditor() {
    gEditor = EditorState{};
    gEditor.record = nullptr;
}

void keepEditForExit() {
    if (!gEditor.active || !gEditor.changed || !gEditor.record) return;
    if (gScreen.windowDepth == 0) {
        parseRow(*gEditor.record, gEditor.mode, false);
        return;
    }
    if (gEditor.mode == EDIT_NEW && gLog.count > 0 && gEditor.record == &recordAt(gLog.count - 1))
        gLog.lastRowWaiting = true;
}

void editorClockTurn() {
    LogTime now;
    getTime(now);
    int minutes = now.hours * 60 + now.minutes;
    if (minutes == gEditor.shownTime) return;
    if (gSettings.autoSave == 2) {
        if (++gEditor.autoSaveMinutes >= gSettings.autoSaveInterval) {
            if (gEditorHooks.fastSave) gEditorHooks.fastSave();
            gEditor.autoSaveMinutes = 0;
        }
    } else {
        gEditor.autoSaveMinutes = 0;
    }
    gEditor.shownTime = minutes;
    QsoRecord& record = *gEditor.record;
    if (currentRules().groupType == 1) {
        int period = periodOf(minutes);
        if (period != gLog.currentPeriod && period >= 0 && period < 8) {
            editorBeep(2000);
            gLog.currentPeriod = period;
            std::memcpy(record.groupSent, gLog.ownGroups[period], sizeof record.groupSent);
            record.groupSent[sizeof record.groupSent - 1] = 0;
            char text[8];
            std::snprintf(text, sizeof text, "%-5s", record.groupSent);
            showFieldText(FIELD_GROUP_SENT, text);
            keepSetUpInUntouchedRow(FIELD_GROUP_SENT);
        }
    }
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", now.hours, now.minutes);
    showFieldText(FIELD_TIME, text);
    record.time = static_cast<uint16_t>(minutes);
    keepSetUpInUntouchedRow(FIELD_TIME);
    placeCursor();
}

int handleEditorKey(int key) {
    int result = 0;
    // A move to another field during this key makes the next key the first
    // one in that field again.
    gEditor.keyIsFirstInField = gEditor.firstKeyInField;
    gEditor.firstKeyInField = false;
    clearTimeRefusal();
    if (!editorCommandKey(key, result)) {
        if (key >= 32 && key <= 255)
            result = typeCharacter(key);
        else if (gEditorHooks.cwKey)
            gEditorHooks.cwKey(key);
    }
    settleWaitingRow();
    if (gEditor.changed && gSettings.timeStampOnEnter == 0) gEditor.clockRunning = false;
    // A row that ends its edit is read back: its time must be one. (F10 has
    // asked before its menu; a re-entry stores nothing new.)
    if (result != 0 && result != RESULT_REENTER && key != KEY_F10 && !acceptRowTime()) result = 0;
    if (result == 0) placeCursor();
    return result;
}

int editRecord(QsoRecord& record, int mode) {
    beginEdit(record, mode);
    for (;;) {
        // FATAL ERROR 102 in a window opened from here: back to the main loop.
        if (gScreen.restartPending) return leaveEditor(RESULT_REENTER);
        int result = handleEditorKey(readEditorKey());
        if (result != 0) return leaveEditor(result);
    }
}
