// SPDX-License-Identifier: GPL-3.0-or-later
// Running a form: the field table, the full-screen form window, moving
// between the fields and the keys of editing one field in place.
#include "ui/form.h"

#include <cstring>

#include "model/settings.h"
#include "platform/key_codes.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/screen.h"

FormState gForm;

namespace {

inline constexpr int SLOT_FORM_FRAME = 56;
inline constexpr int SLOT_FORM_TITLE = 57;
inline constexpr int SLOT_FORM_PROMPT = 58;
inline constexpr int SLOT_FIELD = 59;
inline constexpr int SLOT_EDITED = 60;

enum FieldResult { FIELD_STAY, FIELD_NEXT, FIELD_PREVIOUS, FIELD_ACCEPT, FIELD_CANCEL };

void doubleBeep() {
    if (!gSettings.beeps) return;
    tone(800, 150);
    tone(800, 150);
}

VideoCell* cellAt(const FormField& field, int i) {
    int col = field.x + 1 + i, row = field.y + 1;
    if (col < 0 || col >= SCREEN_COLUMNS || row < 0 || row >= SCREEN_ROWS) return nullptr;
    markDrawn();
    return &gVideo.cells[row][col];
}

uint8_t charAt(const FormField& field, int i) {
    VideoCell* c = cellAt(field, i);
    return c ? c->ch : ' ';
}

void setCharAt(const FormField& field, int i, uint8_t ch) {
    if (VideoCell* c = cellAt(field, i)) c->ch = ch;
}

// Cells from..width-1 take their right neighbour; the last becomes a blank.
void shiftLeft(const FormField& field, int from, int width) {
    for (int i = from; i < width - 1; ++i) setCharAt(field, i, charAt(field, i + 1));
    setCharAt(field, width - 1, ' ');
}

int endPosition(const FormField& field, int width) {
    int p = width;
    while (p > 0 && (charAt(field, p - 1) == ' ' || charAt(field, p - 1) == 0)) --p;
    return p;
}

// Keys of a choice field: step through the list; characters are refused.
void choiceKey(const FormField& field, int key, int& index) {
    const FormChoiceList* l = formChoiceList(field.type);
    switch (key) {
        case KEY_RIGHT:
        case KEY_SPACE: index = (index + 1) % l->count; break;
        case KEY_LEFT: index = (index + l->count - 1) % l->count; break;
        // Home and End go to the first and last entry and show it, so the
        // shown entry and the stored index stay the same.
        case KEY_HOME: index = 0; break;
        case KEY_END: index = l->count - 1; break;
        case KEY_BACKSPACE:
        case KEY_DEL: return;
        default:
            if (key > 0 && key < EXTENDED) doubleBeep();
            return;
    }
    showChoiceEntry(field, index, colour(SLOT_EDITED));
}

bool isNumberField(const FormField& field) {
    return field.type == FIELD_NUMBER || field.type == FIELD_NUMBER_NONE || field.type == FIELD_NUMBER_DASH;
}

bool isNumberCharacter(int key) { return (key >= '0' && key <= '9') || key == '-' || key == '+' || key == ' '; }

// Keys of the other fields: the cells themselves are the edit buffer.
void textKey(const FormField& field, int key, int& p) {
    int width = gForm.fieldWidth;
    switch (key) {
        case KEY_LEFT: if (p > 0) --p; return;
        case KEY_RIGHT: if (p < width - 1) ++p; return;
        case KEY_HOME: p = 0; return;
        case KEY_END: p = endPosition(field, width); return;
        case KEY_BACKSPACE:
            if (p > 0) shiftLeft(field, --p, width);
            return;
        case KEY_DEL:
            if (p < width) shiftLeft(field, p, width);
            return;
        default: break;
    }
    if (key <= 0 || key >= EXTENDED) return;  // other extended keys are ignored
    // Control characters would end up in the settings and the log file.
    if (key < ' ' || p >= width) {
        doubleBeep();
        return;
    }
    // A letter in a number field would be read as the number before it
    // ("Yk" as year 0), so a number field takes digits, a sign and blanks.
    if (isNumberField(field) && !isNumberCharacter(key)) {
        doubleBeep();
        return;
    }
    if (gScreen.insertMode)
        for (int i = width - 1; i > p; --i) setCharAt(field, i, charAt(field, i - 1));
    uint8_t ch = static_cast<uint8_t>(key);
    if (field.type == FIELD_UPPER_TEXT || field.type == FIELD_YES_NO) ch = upcase(ch);
    setCharAt(field, p++, ch);
}

FieldResult editField(const FormField& field) {
    showFormField(field, colour(SLOT_EDITED));
    gForm.fieldWidth = static_cast<int16_t>(formFieldCells(field));
    const bool choice = formChoiceList(field.type) != nullptr;
    int p = choice ? formChoiceIndex(field) : 0;
    gotoXY(field.x, field.y);
    for (;;) {
        int key = readKey();
        FieldResult result = FIELD_STAY;
        switch (key) {
            case KEY_UP:
            case KEY_SHIFT_TAB: result = FIELD_PREVIOUS; break;
            case KEY_DOWN:
            case KEY_TAB: result = FIELD_NEXT; break;
            case KEY_ENTER: result = FIELD_ACCEPT; break;
            case KEY_ESC: return FIELD_CANCEL;
            case KEY_INS:
                toggleInsertMode();
                gForm.formInsertToggled ^= 1;
                break;
            default:
                if (choice) choiceKey(field, key, p);
                else textKey(field, key, p);
                break;
        }
        if (result != FIELD_STAY) {
            if (storeFormField(field, p)) {
                gotoXY(field.x, field.y);
                return result;
            }
            // The operator stays in the field with the cells as typed.
            if (!choice) p = 0;
        }
        gotoXY(field.x + (choice ? 0 : p), field.y);
    }
}

void appendField(int low, int high, char type, void* value) {
    // The largest form declares 31 fields; a 33rd would overrun the table.
    if (gForm.table.count >= FORM_MAX_FIELDS) return;
    FormField& f = gForm.table.fields[gForm.table.count++];
    f.x = gScreen.lastX;
    f.y = gScreen.lastY;
    f.low = static_cast<int16_t>(low);
    f.high = static_cast<int16_t>(high);
    f.type = type;
    f.value = value;
}

}  // namespace

void resetForm() { std::memset(&gForm, 0, sizeof gForm); }

void beginForm(const char* title) {
    gForm.table.count = 0;
    setWindowColours(colour(SLOT_FIELD), colour(SLOT_FORM_FRAME), colour(SLOT_FORM_TITLE));
    setTextAttr(colour(SLOT_FORM_PROMPT));
    setMarkAttr(colour(SLOT_EDITED));
    openWindow(0, 0, 78, 23, title, WINDOW_STYLE_NEW);
}

void addField(int low, int high, char type, int16_t* value) { appendField(low, high, type, value); }
void addField(int low, int high, char type, char* text) { appendField(low, high, type, text); }

int runForm(int startIndex) {
    gForm.formInsertToggled = 0;
    const int count = gForm.table.count;
    FormField* fields = gForm.table.fields;
    for (int i = 0; i < count; ++i) showFormField(fields[i], colour(SLOT_FIELD));

    int result = 0;
    if (count == 0) {
        // Nothing to edit: only Enter and Esc mean anything.
        for (;;) {
            int key = readKey();
            if (key == KEY_ENTER) { result = 1; break; }
            if (key == KEY_ESC) break;
        }
        return result;
    }
    int current = startIndex < 0 ? 0 : startIndex >= count ? count - 1 : startIndex;
    toggleFieldHighlight(fields[current]);
    for (;;) {
        FieldResult r = editField(fields[current]);
        if (r == FIELD_ACCEPT) { result = 1; break; }
        if (r == FIELD_CANCEL) { result = 0; break; }
        int next = r == FIELD_NEXT ? current + 1 : current - 1;
        if (next < 0 || next >= count) continue;  // first and last field: edit it again
        toggleFieldHighlight(fields[current]);
        current = next;
        toggleFieldHighlight(fields[current]);
    }
    if (gForm.formInsertToggled) toggleInsertMode();
    return result;
}

void endForm() { closeWindow(); }
