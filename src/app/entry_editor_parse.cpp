// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the entry row back into the record, cut numbers, the dupe line and
// what happens when the cursor leaves the call field.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/editor_hooks.h"
#include "app/entry_editor.h"
#include "app/entry_editor_fields.h"
#include "app/log_window.h"
#include "app/summary_window.h"
#include "files/ohc_database.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/video_memory.h"
#include "rules/scoring.h"
#include "ui/screen.h"
#include "ui/status_message.h"

namespace {
constexpr int COLOUR_DUPE_LINE = 28;
// Why a row's time was refused, on the message row.
constexpr const char* TIME_REFUSED_TEXT = "Virheellinen aika! Tunnit 00-23, minuutit 00-59.";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isLetterOrDigit(char c) { return isLetter(c) || isDigit(c); }

// Decimal value of a field text: leading blanks, then digits (0 when none).
int decimalValue(const char* text) {
    while (*text == ' ') ++text;
    int value = 0;
    // At most four digits are taken, so the result stays within 9999 and fits the int16_t fields
    // it is cast to. The first other character ends the number: "59 " gives 59.
    for (int n = 0; isDigit(*text) && n < 4; ++text, ++n) value = value * 10 + (*text - '0');
    return value;
}

// The AC time from the four time cells. A row whose time is not a valid
// HHMM is refused before it is stored; where it is read all the same (a
// menu, the end of the program) the record keeps the time it had.
uint16_t timeFromRow(const QsoRecord& record) {
    int minutes = 0;
    return rowTimeIsValid(&minutes) ? static_cast<uint16_t>(minutes) : record.time;
}

// A number field: cut letters decoded (and shown so), its value, 0 meaning none
// except for the two-digit serial.
int16_t numberFromField(int field) {
    char text[8];
    shownText(field, text, sizeof text);
    decodeCutNumber(text);
    // The decoded text goes back to the screen, so T1A becomes 011 there and 11 in the record.
    showFieldText(field, text);
    int value = decimalValue(text);
    if (value == 0 && currentRules().numberType != 2) return NO_NUMBER;
    return static_cast<int16_t>(value);
}

// Pads or cuts to exactly five characters plus the terminator: "AB" is stored as "AB" and three
// blanks.
void groupFromField(int field, char out[6]) {
    char text[8];
    fieldText(field, text, sizeof text);
    std::snprintf(out, 6, "%-5.5s", text);
}

// The prefix counts only by its length; its letters are not compared. With a two-character default
// prefix, OH2ABC and OG2ABC match on 2ABC.
bool sameCallAfterPrefix(const char* a, const char* b) {
    size_t prefix = strnlen(gSettings.defaultPrefix, sizeof gSettings.defaultPrefix);
    size_t la = std::strlen(a), lb = std::strlen(b);
    // Only the part after the prefix has to match; it must not be empty.
    if (la <= prefix || lb <= prefix) return false;
    return std::strcmp(a + prefix, b + prefix) == 0;
}

// The number of the station's first earlier contact, into the empty received
// number field that follows the call. True when a number was written.
bool numberFromLog(int nextField) {
    char text[8];
    fieldText(nextField, text, sizeof text);
    // Three leading blanks mean an empty field; a number already typed there is left alone.
    if (std::strncmp(text, "   ", 3) != 0) return false;
    const QsoRecord& record = *gEditor.record;
    // Stops before the row being edited, so a contact cannot find itself. The lowest matching row
    // wins.
    for (int i = 0; i < gLog.editIndex && i < gLog.count; ++i) {
        const QsoRecord& earlier = recordAt(i);
        if (earlier.numberRcvd < 0 || !sameCallAfterPrefix(earlier.call, record.call)) continue;
        // A 7 is written as 007 or as two blanks and 7, depending on the leading zeros setting.
        std::snprintf(text, sizeof text, gSettings.leadingZeros ? "%03d" : "%3d", earlier.numberRcvd);
        showFieldText(nextField, text);
        setFieldAttr(nextField, COLOUR_LOG_ROW);
        return true;
    }
    return false;
}

// Same empty-field test and number format as numberFromLog, but the number comes from the
// database. A negative result means no number; 0 is accepted.
bool numberFromDatabase(int nextField) {
    char text[8];
    fieldText(nextField, text, sizeof text);
    if (std::strncmp(text, "   ", 3) != 0) return false;
    int number = ohcRememberedNumber(gEditor.record->call);
    if (number < 0) return false;
    std::snprintf(text, sizeof text, gSettings.leadingZeros ? "%03d" : "%3d", number);
    showFieldText(nextField, text);
    setFieldAttr(nextField, COLOUR_LOG_ROW);
    return true;
}
}  // namespace

bool rowTimeIsValid(int* minutes) {
    char text[8];
    fieldText(FIELD_TIME, text, sizeof text);
    for (int i = 0; i < 4; ++i)
        if (!isDigit(text[i])) return false;
    int hours = (text[0] - '0') * 10 + (text[1] - '0');
    int mins = (text[2] - '0') * 10 + (text[3] - '0');
    if (hours > 23 || mins > 59) return false;
    if (minutes) *minutes = hours * 60 + mins;
    return true;
}

bool acceptRowTime() {
    if (gLog.entryMode != ENTRY_AC || gEditor.discardEdit) return true;
    if (!gEditor.changed && gEditor.mode != EDIT_INSERTED) return true;  // nothing is read back
    if (rowTimeIsValid()) return true;
    editorBeep(BEEP_REFUSED);
    showStatusMessage(TIME_REFUSED_TEXT);
    gEditor.timeRefusedShown = true;
    moveToPosition(0);  // in AC mode the time is the first Tab stop
    // On the first digit: the time is typed again whole (at the minutes'
    // last digit, four digits would run on into the call).
    gEditor.offset = 0;
    placeCursor();
    gEditor.firstKeyInField = true;
    return false;
}

void clearTimeRefusal() {
    if (!gEditor.timeRefusedShown) return;
    showStatusMessage("");
    gEditor.timeRefusedShown = false;
}

// Works in place, one character for one, so the length never changes: 5NN becomes 599. Only
// capitals are decoded; other characters stay and would end the number in decimalValue.
void decodeCutNumber(char* text) {
    for (; *text; ++text) {
        switch (*text) {
            case 'A': *text = '1'; break;
            case 'B': *text = '7'; break;
            case 'D': *text = '8'; break;
            case 'N': *text = '9'; break;
            case 'O': case 'T': *text = '0'; break;
            case 'U': *text = '2'; break;
            case 'V': *text = '3'; break;
            default: break;
        }
    }
}

// Two letters, a digit and at least one more letter, as in OH2A, with an optional part after a
// slash. The tests run left to right and stop at the first failure, so a short string is not read
// past its terminator.
bool isCompleteCall(const char* s) {
    if (!(isLetter(s[0]) && isLetter(s[1]) && isDigit(s[2]) && isLetter(s[3]))) return false;
    int i = 4;
    while (isLetter(s[i])) ++i;
    if (s[i] == 0) return true;
    if (s[i] != '/' || !isLetterOrDigit(s[i + 1])) return false;
    char after = s[i + 2];
    // One character after the slash is enough, as in OH2AB/P. A second slash needs another letter
    // or digit: OH2AB/P/ is incomplete, OH2AB/P/M is complete.
    if (after == 0 || after != '/') return true;
    return isLetterOrDigit(s[i + 3]);
}

void showDupeLine() {
    QsoRecord& record = *gEditor.record;
    if (gLog.entryMode == ENTRY_AC) record.time = timeFromRow(record);
    uint8_t attr = colour(COLOUR_DUPE_LINE);
    if (currentIsDupe()) {
        if (gSettings.beeps) {
            editorBeep(1000);
            editorBeep(900);
            editorBeep(1000);
        }
        markDrawn();
        const char* text = "*** D U P E ***";
        for (int i = 0; text[i]; ++i) gVideo.cells[DUPE_ROW][18 + i] = VideoCell{static_cast<uint8_t>(text[i]), attr};
    } else {
        for (int c = 0; c < 35; ++c) gVideo.cells[DUPE_ROW][c] = VideoCell{' ', attr};
        markDrawn();
    }
}

void leaveCallField() {
    copyCallFromScreen();
    if (gSettings.dupeCheck) showDupeLine();
    const ContestRules& rules = currentRules();
    int callAt = callPosition();
    // Only where the received number is the field after the call.
    if (rules.numberType == 0 && callAt + 1 <= gEditor.lastPosition &&
        fieldAtPosition(callAt + 1) == FIELD_NUMBER_RCVD) {
        // The log is asked first; the database is used only when the log lookup is off or wrote
        // nothing.
        bool written = gSettings.copyNumberFromLog && numberFromLog(FIELD_NUMBER_RCVD);
        if (!written && gSettings.ohcRememberNumbers) written = numberFromDatabase(FIELD_NUMBER_RCVD);
        if (written) {
            // A filled-in number counts as an edit, so it turns a waiting row into a contact.
            markChanged();
            editorBeep(2000);
        }
    }
    if ((gSideWindow.mode == SIDE_WINDOW_CHECK_CALL || gSettings.autoCheckCall) && gEditorHooks.checkCall)
        gEditorHooks.checkCall(*gEditor.record, gLog.editIndex - 1);
}

void parseRow(QsoRecord& record, int mode, bool rescore) {
    QsoRecord* saved = gEditor.record;
    gEditor.record = &record;
    const ContestRules& rules = currentRules();
    if (gLog.entryMode == ENTRY_AC) {
        record.time = timeFromRow(record);
        int period = periodOf(record.time);
        if (period != gLog.currentPeriod && period >= 0 && period < 8) {
            gLog.currentPeriod = period;
            if (!gEditor.sentGroupEdited && rules.groupType == 1) {
                char text[8];
                std::snprintf(text, sizeof text, "%-5s", gLog.ownGroups[period]);
                showFieldText(FIELD_GROUP_SENT, text);
            }
        }
    }
    copyCallFromScreen();
    char text[8];
    shownText(FIELD_RST_SENT, text, sizeof text);
    record.rstSent = static_cast<int16_t>(decimalValue(text));
    shownText(FIELD_RST_RCVD, text, sizeof text);
    record.rstRcvd = static_cast<int16_t>(decimalValue(text));
    record.numberSent = numberFromField(FIELD_NUMBER_SENT);
    fieldText(FIELD_NUMBER_RCVD, text, sizeof text);
    bool wdtTra = rules.extraOption == 1 || rules.extraOption == 2;
    if (wdtTra && std::strncmp(text, "WDT", 3) == 0)
        record.numberRcvd = WDT_NUMBER;
    else if (wdtTra && std::strncmp(text, "TRA", 3) == 0)
        record.numberRcvd = TRA_NUMBER;
    else
        record.numberRcvd = numberFromField(FIELD_NUMBER_RCVD);
    groupFromField(FIELD_GROUP_SENT, record.groupSent);
    groupFromField(FIELD_GROUP_RCVD, record.groupRcvd);
    if (rules.extraOption == 4) decodeCutNumber(record.groupRcvd);
    uint8_t mark = cellAt(FIELD_COLUMN[FIELD_MARK]);
    record.mark = static_cast<char>(mark == LOG_SEPARATOR || mark == 0 ? ' ' : mark);
    fieldText(FIELD_BAND, text, sizeof text);
    record.band = static_cast<int16_t>(decimalValue(text));
    if (gLog.editIndex >= 0 && gLog.editIndex < LOG_CAPACITY_LIMIT) gLog.fastSaveMarks[gLog.editIndex] = 0;
    gEditor.record = saved;
    if (rescore) {
        if (mode == EDIT_NEW) {
            // A contact entered: the next waiting row copies its band.
            gLog.lastRowWaiting = false;
            gLog.nextContactBand = 0;
        }
        scoreAndShow(mode == EDIT_EXISTING ? SCORE_REPLACE : SCORE_ADD);
    }
}
