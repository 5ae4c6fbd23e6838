// SPDX-License-Identifier: GPL-3.0-or-later
// One form field on the screen: showing its value in its cells, the edit
// highlight, and storing the cells back into the value with the checks of
// its type. The cells in video memory are the edit buffer.
#include "ui/form.h"

#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/video_memory.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {

// The same slots as in form_run.cpp. toggleFieldHighlight tells the two states apart by colour, so
// both files must keep equal numbers.
inline constexpr int SLOT_FIELD = 59;
inline constexpr int SLOT_EDITED = 60;

// Only for fields whose value points to an int16_t; for S and s the pointer leads to a char
// buffer.
int16_t& numberOf(const FormField& field) { return *static_cast<int16_t*>(field.value); }

// Screen cell i of the field (nullptr past the screen's edge).
VideoCell* fieldCell(const FormField& field, int i) {
    int col = field.x + 1 + i, row = field.y + 1;
    if (col < 0 || col >= SCREEN_COLUMNS || row < 0 || row >= SCREEN_ROWS) return nullptr;
    markDrawn();
    return &gVideo.cells[row][col];
}

bool isBlank(uint8_t ch) { return ch == ' ' || ch == 0; }

// The field's cells without trailing blanks.
int fieldText(const FormField& field, char* out, int size) {
    int cells = formFieldCells(field);
    int n = 0;
    // Stops one short of size to leave room for the terminator: the widest field, 62 cells, just
    // fits storeFormField's 63 bytes.
    for (int i = 0; i < cells && n < size - 1; ++i) {
        VideoCell* c = fieldCell(field, i);
        out[n++] = c ? static_cast<char>(c->ch) : ' ';
    }
    while (n > 0 && isBlank(static_cast<uint8_t>(out[n - 1]))) --n;
    out[n] = 0;
    return n;
}

// Decimal text: leading blanks, one sign, digits up to the first non-digit;
// an empty text is 0.
long parseDecimal(const char* s) {
    while (*s == ' ') ++s;
    bool negative = false;
    if (*s == '-' || *s == '+') negative = *s++ == '-';
    long value = 0;
    while (*s >= '0' && *s <= '9') {
        // Digits past a million are skipped, so a long entry cannot overflow yet stays far outside
        // int16_t: 12345678 ends as 1234567 and the range check refuses it.
        if (value < 1000000) value = value * 10 + (*s - '0');
        ++s;
    }
    return negative ? -value : value;
}

}  // namespace

// Index of a choice field, kept inside its list so a bad value read from a
// file cannot index past the texts.
int formChoiceIndex(const FormField& field) {
    const FormChoiceList* l = formChoiceList(field.type);
    int index = numberOf(field);
    return l && index >= 0 && index < l->count ? index : 0;
}

void showFormField(const FormField& field, uint8_t attr) {
    char text[FORM_WIDEST_FIELD + 16] = "";
    int v = 0;
    switch (field.type) {
        case FIELD_YES_NO:
            text[0] = static_cast<char>(numberOf(field) != 0 ? field.high : field.low);
            text[1] = 0;
            break;
        case FIELD_NUMBER: std::snprintf(text, sizeof text, "%d", numberOf(field)); break;
        case FIELD_NUMBER_NONE:
        case FIELD_NUMBER_DASH:
            v = numberOf(field);
            // Both dashes read back as 0: parseDecimal takes the dash for a sign, finds no digits,
            // and storeFormField accepts 0 for these two types.
            if (v == 0) std::snprintf(text, sizeof text, "%s", field.type == FIELD_NUMBER_NONE ? "- " : "-");
            else std::snprintf(text, sizeof text, "%d", v);
            break;
        case FIELD_TEXT:
        case FIELD_UPPER_TEXT: {
            // printf treats a negative precision as no limit, so a negative high is made 0 first.
            int limit = field.high < 0 ? 0 : field.high;
            std::snprintf(text, sizeof text, "%.*s", limit, static_cast<const char*>(field.value));
            break;
        }
        default: {
            const FormChoiceList* l = formChoiceList(field.type);
            if (l) std::snprintf(text, sizeof text, "%s", l->texts[formChoiceIndex(field)]);
            break;
        }
    }
    int cells = formFieldCells(field);
    int len = static_cast<int>(std::strlen(text));
    for (int i = 0; i < cells; ++i) {
        VideoCell* c = fieldCell(field, i);
        if (!c) break;
        // The rest of the field is blanked, or old digits would be stored again: 7 shown over 123
        // would leave 723.
        c->ch = i < len ? static_cast<uint8_t>(text[i]) : ' ';
        c->attr = attr;
    }
}

// choiceKey calls this while stepping, so the screen can run ahead of the value until
// storeFormField writes the index.
void showChoiceEntry(const FormField& field, int index, uint8_t attr) {
    const FormChoiceList* l = formChoiceList(field.type);
    if (!l || index < 0 || index >= l->count) return;
    const char* text = l->texts[index];
    int len = static_cast<int>(std::strlen(text));
    for (int i = 0; i < l->cells; ++i) {
        VideoCell* c = fieldCell(field, i);
        if (!c) break;
        c->ch = i < len ? static_cast<uint8_t>(text[i]) : ' ';
        c->attr = attr;
    }
}

void toggleFieldHighlight(const FormField& field) {
    gForm.fieldWidth = static_cast<int16_t>(formFieldCells(field));
    VideoCell* first = fieldCell(field, 0);
    if (!first) return;
    // The first cell's colour is the only record of the state. A second call undoes the first, and
    // runForm relies on that: one call for the field it leaves, one for the field it enters.
    uint8_t attr = first->attr == colour(SLOT_FIELD) ? colour(SLOT_EDITED) : colour(SLOT_FIELD);
    for (int i = 0; i < gForm.fieldWidth; ++i)
        if (VideoCell* c = fieldCell(field, i)) c->attr = attr;
    // gotoXY counts from the window's interior, so the 1 that fieldCell adds is left out here.
    gotoXY(field.x, field.y);
}

bool storeFormField(const FormField& field, int choiceIndex) {
    char text[FORM_WIDEST_FIELD + 1];
    int len = fieldText(field, text, sizeof text);
    switch (field.type) {
        case FIELD_YES_NO: {
            uint8_t letter = upcase(static_cast<uint8_t>(text[0]));
            // A blank field has length 0 and ends in the error box. low and high must be capitals,
            // as the letter has been upper-cased.
            if (len > 0 && letter == static_cast<uint8_t>(field.low)) numberOf(field) = 0;
            else if (len > 0 && letter == static_cast<uint8_t>(field.high)) numberOf(field) = 1;
            else {
                errorBox("Tähän voit vastata vain %c tai %c!"_cp, field.low, field.high);
                return false;
            }
            return true;
        }
        case FIELD_NUMBER:
        case FIELD_NUMBER_NONE:
        case FIELD_NUMBER_DASH: {
            long v = parseDecimal(text);
            bool noneAllowed = field.type != FIELD_NUMBER;
            // With the range 5-59, 0 or an empty field passes for types n and d but is refused for
            // N.
            if (!(noneAllowed && v == 0) && (v < field.low || v > field.high)) {
                errorBox("Sallitut luvut tähän kohtaan %d-%d!"_cp, field.low, field.high);
                return false;
            }
            numberOf(field) = static_cast<int16_t>(v);
            return true;
        }
        case FIELD_TEXT:
        case FIELD_UPPER_TEXT: {
            // The value holds at most high characters and its terminator.
            int limit = field.high < 0 ? 0 : field.high;
            // A text with high 0 still has one cell on the screen, so the length needs its own
            // cut.
            if (len > limit) len = limit;
            char* out = static_cast<char*>(field.value);
            std::memcpy(out, text, static_cast<size_t>(len));
            out[len] = 0;
            return true;
        }
        default:
            // The index comes from the caller, not from the cells. A value outside its list was
            // shown as entry 0, so storing it unchanged writes 0 over it.
            if (formChoiceList(field.type)) numberOf(field) = static_cast<int16_t>(choiceIndex);
            return true;
    }
}
