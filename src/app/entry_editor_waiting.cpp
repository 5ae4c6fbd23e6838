// SPDX-License-Identifier: GPL-3.0-or-later
// The row waiting for the next contact while the editor is on it. The edit
// keeps the row as it stood untouched, together with its record; the time
// the clock writes and the time and band the set-up keys write become part
// of it. After every key the row on the screen is compared with it: the row
// is a contact only while it differs. So a key typed and erased again, in
// any field and by any keys, leaves the row waiting, whatever then ends the
// edit (ENTER, a move, Alt-S, a save, Ctrl-R, a menu, Alt-X).
#include <cstring>

#include "app/entry_editor_fields.h"
#include "app/new_record.h"
#include "model/display_format.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/video_memory.h"
#include "ui/screen_layout.h"

static_assert(ENTRY_ROW_CELLS == LOG_ROW_WIDTH, "the untouched row holds one log row");

namespace {
// In IC mode the clock writes the time and the row's time is never read
// back, so the time cells tell nothing about a contact.
bool timeCellsCount() { return gLog.entryMode == ENTRY_AC; }

bool inTimeField(int column) {
    return column >= FIELD_COLUMN[FIELD_TIME] && column < FIELD_COLUMN[FIELD_TIME] + FIELD_AREA[FIELD_TIME];
}

bool rowIsUntouched() {
    const VideoCell* row = gVideo.cells[gEditor.row];
    for (int c = 0; c < ENTRY_ROW_CELLS; ++c) {
        if (!timeCellsCount() && inTimeField(c)) continue;
        if (row[c].ch != gEditor.untouchedRow[c]) return false;
    }
    return true;
}

// The edit is still the waiting row's: nothing has replaced the log or
// moved the record since the edit began.
bool editStillOnWaitingRow() {
    return gEditor.beganOnWaitingRow && gEditor.active && !gEditor.discardEdit && gEditor.mode == EDIT_NEW &&
           gLog.count > 0 && gEditor.record == &recordAt(gLog.count - 1);
}
}  // namespace

void rememberUntouchedRow() {
    gEditor.beganOnWaitingRow = onWaitingRow();
    gEditor.rowModifiedLog = false;
    if (!gEditor.beganOnWaitingRow) return;
    const VideoCell* row = gVideo.cells[gEditor.row];
    for (int c = 0; c < ENTRY_ROW_CELLS; ++c) gEditor.untouchedRow[c] = row[c].ch;
    gEditor.untouchedRecord = *gEditor.record;
}

void keepSetUpInUntouchedRow(int field) {
    if (!gEditor.beganOnWaitingRow) return;
    const VideoCell* row = gVideo.cells[gEditor.row];
    for (int c = FIELD_COLUMN[field]; c < FIELD_COLUMN[field] + FIELD_AREA[field]; ++c)
        gEditor.untouchedRow[c] = row[c].ch;
    const QsoRecord& record = *gEditor.record;
    QsoRecord& untouched = gEditor.untouchedRecord;
    switch (field) {
        case FIELD_TIME: untouched.time = record.time; break;
        case FIELD_BAND: untouched.band = record.band; break;
        case FIELD_GROUP_SENT:
            std::memcpy(untouched.groupSent, record.groupSent, sizeof untouched.groupSent);
            break;
        default: break;
    }
}

void keepLogModified() { gEditor.rowModifiedLog = false; }

void settleWaitingRow() {
    if (!editStillOnWaitingRow()) return;
    if (gEditor.changed && !rowIsUntouched()) {
        if (gLog.lastRowWaiting) {
            // A contact now.
            gEditor.rowModifiedLog = !gLog.logModified;
            gLog.logModified = true;
        }
        gLog.lastRowWaiting = false;
        return;
    }
    const bool wasContact = !gLog.lastRowWaiting;
    gLog.lastRowWaiting = true;
    if (!gEditor.changed) return;
    // Back as it was. The log is as unmodified as it was, unless a menu may
    // have saved the row as a contact meanwhile; what reading the row put
    // into the record goes, and a clock stopped by the first character
    // follows the time again.
    if (wasContact) {
        gLog.logModified = !gEditor.rowModifiedLog;
        gEditor.rowModifiedLog = false;
    }
    *gEditor.record = gEditor.untouchedRecord;
    gEditor.changed = false;
    gEditor.sentGroupEdited = false;
    if (gLog.entryMode == ENTRY_IC && !gLog.waitingRowClockStopped) gEditor.clockRunning = true;
}

namespace {
void followMode(int16_t& report, int modeBefore) {
    if (report == defaultReport(modeBefore)) report = defaultReport(gLog.contestMode);
}
}  // namespace

void followContestMode(int modeBefore) {
    if (!gEditor.active || gEditor.discardEdit || gEditor.mode == EDIT_EXISTING || modeBefore == gLog.contestMode)
        return;
    QsoRecord& record = *gEditor.record;
    followMode(record.rstSent, modeBefore);
    followMode(record.rstRcvd, modeBefore);
    // The row is read back when the edit ends: it shows what the record holds.
    showFieldText(FIELD_RST_SENT, formatRst(record.rstSent));
    showFieldText(FIELD_RST_RCVD, formatRst(record.rstRcvd));
    if (!gEditor.beganOnWaitingRow) return;
    followMode(gEditor.untouchedRecord.rstSent, modeBefore);
    followMode(gEditor.untouchedRecord.rstRcvd, modeBefore);
    const VideoCell* row = gVideo.cells[gEditor.row];
    for (int field : {FIELD_RST_SENT, FIELD_RST_RCVD})
        for (int c = FIELD_COLUMN[field]; c < FIELD_COLUMN[field] + FIELD_AREA[field]; ++c)
            gEditor.untouchedRow[c] = row[c].ch;
}
