// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into a field narrower than its column (a two-digit serial number,
// an SSB report): insert shifts only within the cells the operator can type
// in, and the stored value is what the row shows afterwards.
#include "app/editor_test_support.h"

#include "app/log_window.h"
#include "platform/key_codes.h"

#include <vector>

namespace {
constexpr int CONTEST_KUUTOSET = 3;  // two-digit serial numbers
constexpr int CONTEST_KEVAT = 6;     // municipality numbers; run in SSB here

class NarrowFieldTest : public EditorTest {};

struct NarrowCase {
    const char* name;
    int contest;
    int contestMode;
    bool insert;
    int column;       // of the field on the row
    int expected;     // the stored value
    const char* shown;  // the field's three cells after the row is stored
};

// Kuutoset: 2ABF, Tab, 57, Shift-Tab, 1 (the received number at offset 0).
// OH-Kevät in SSB: 2ABF, 123, Tab, Tab to the received report 59, Left, 4.
const NarrowCase CASES[] = {
    {"serial, insert", CONTEST_KUUTOSET, 0, true, 37, 15, "15 "},
    {"serial, overwrite", CONTEST_KUUTOSET, 0, false, 37, 17, "17 "},
    {"SSB report, insert", CONTEST_KEVAT, 1, true, 33, 45, "45 "},
    {"SSB report, overwrite", CONTEST_KEVAT, 1, false, 33, 49, "49 "},
};

// The keys of a case up to (not including) ENTER.
std::vector<int> caseKeys(const NarrowCase& c) {
    std::vector<int> keys = {'2', 'A', 'B', 'F'};
    if (c.contest == CONTEST_KUUTOSET)
        keys.insert(keys.end(), {KEY_TAB, '5', '7', KEY_SHIFT_TAB, '1'});
    else
        keys.insert(keys.end(), {'1', '2', '3', KEY_TAB, KEY_TAB, KEY_LEFT, '4'});
    return keys;
}

void selectCase(const NarrowCase& c) {
    gRules.selectedContest = c.contest;
    gLog.contestMode = static_cast<int16_t>(c.contestMode);
    gScreen.insertMode = c.insert ? 1 : 0;
}

TEST_F(NarrowFieldTest, TheCellPastTheTypableOnesStaysBlankWhileTyping) {
    for (const NarrowCase& c : CASES) {
        SCOPED_TRACE(c.name);
        SetUp();
        selectCase(c);
        gLog.count = 1;
        initNewRecord(0);
        gLog.lastRowWaiting = true;
        gLog.editIndex = 0;
        showRow(0, recordAt(0));
        beginEdit(recordAt(0), EDIT_NEW);
        for (int key : caseKeys(c)) ASSERT_EQ(handleEditorKey(key), 0);
        EXPECT_EQ(logRowText(0).substr(c.column, 3), c.shown);
    }
}

TEST_F(NarrowFieldTest, TheStoredValueIsWhatTheRowShows) {
    for (const NarrowCase& c : CASES) {
        SCOPED_TRACE(c.name);
        SetUp();
        selectCase(c);
        for (int key : caseKeys(c)) queueTestKeys({key});
        queueTestKeys({KEY_ENTER});
        runMainLoopSteps(1);
        const QsoRecord& r = recordAt(0);
        EXPECT_EQ(c.contest == CONTEST_KUUTOSET ? r.numberRcvd : r.rstRcvd, c.expected);
        EXPECT_EQ(logRowText(0).substr(c.column, 3), c.shown);
    }
}
}  // namespace
