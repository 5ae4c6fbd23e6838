// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-F: copies the value of the current field into the following records.
// The copied records are not rescored; the next full recount takes them in.
#include <cstdlib>

#include "app/editor_result.h"
#include "app/entry_editor.h"
#include "app/entry_editor_fields.h"
#include "model/log_store.h"
#include "platform/cp437.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {
constexpr int COPY_WINDOW_X = 2, COPY_WINDOW_Y = 6, COPY_WINDOW_WIDTH = 40, COPY_WINDOW_HEIGHT = 4;
constexpr int COLOUR_COPY_INSIDE = 71, COLOUR_COPY_FRAME = 69, COLOUR_COPY_TITLE = 70;

bool canCopyDown(int field) {
    switch (field) {
        case FIELD_RST_SENT: case FIELD_NUMBER_SENT: case FIELD_GROUP_SENT:
        case FIELD_RST_RCVD: case FIELD_MARK: case FIELD_BAND:
            return true;
        default:
            return false;
    }
}

// The answer of the dialog: -1 for ESC, 0 for nothing, else how many records.
int askHowMany() {
    pushAttrs();
    setWindowColours(colour(COLOUR_COPY_INSIDE), colour(COLOUR_COPY_FRAME), colour(COLOUR_COPY_TITLE));
    openWindow(COPY_WINDOW_X, COPY_WINDOW_Y, COPY_WINDOW_WIDTH, COPY_WINDOW_HEIGHT, "Ctrl-F", WINDOW_STYLE_NEW);
    setTextAttr(colour(COLOUR_COPY_INSIDE));
    printIn(0, 3, "%s", "   (ENTER=loppuun asti, ESC lopettaa)");
    printIn(0, 0, "%s", " Kuinka monta kenttää alaspäin haluat\n kopioida valitun kentän arvon? "_cp);
    const char* answer = readLine(nullptr, 4);
    int count = -1;
    if (answer) count = answer[0] == 0 ? gLog.count : std::atoi(answer);
    closeWindow();
    popAttrs();
    return count;
}
}  // namespace

int copyFieldDownDialog() {
    int field = currentField();
    if (!canCopyDown(field)) {
        errorBox("%s", "Valittuun kenttään ei voi kopioida arvoja!"_cp);
        return 0;
    }
    bringRecordUpToDate();
    int count = askHowMany();
    if (count <= 0) return 0;
    copyFieldDown(*gEditor.record, field, count);
    // The copy changes later rows; the waiting row has none after it and
    // stays waiting.
    if (!onWaitingRow()) markChanged();
    return REDRAW_ROWS;
}
