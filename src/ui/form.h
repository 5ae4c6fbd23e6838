// SPDX-License-Identifier: GPL-3.0-or-later
// The form engine: a full-screen window of prompts, each followed by a typed
// field bound to a value in memory. Fields are declared in order with
// addField at the position where the last prompt ended; runForm then moves
// between them, edits each in place in video memory, stores it when it is
// left with a valid value, and ends with Enter (1) or Esc (0).
//
// Coordinates of a field are relative to the form window's interior, counted
// from 0; the form window is always at (0, 0), so field cell (x, y) is screen
// cell (x + 1, y + 1).
//
// Values are written as soon as a field is left with a valid value, also when
// the form is cancelled later: forms point their fields into a working copy.
#pragma once
#include <cstdint>

inline constexpr int FORM_MAX_FIELDS = 32;
inline constexpr int FORM_MAX_CHOICES = 11;
inline constexpr int FORM_WIDEST_FIELD = 62;

// Field types (the letters of the form tables).
inline constexpr char FIELD_YES_NO = 'B';      // low = letter of 0, high = letter of 1
inline constexpr char FIELD_NUMBER = 'N';      // low..high
inline constexpr char FIELD_NUMBER_NONE = 'n'; // 0 = none, shown "- "
inline constexpr char FIELD_NUMBER_DASH = 'd'; // 0 = none, shown "-"
inline constexpr char FIELD_TEXT = 'S';        // at most high characters
inline constexpr char FIELD_UPPER_TEXT = 's';  // as S, typed letters upper-cased
// Choice types: a c e j k m o p r t u w (see formChoiceList).

struct FormField {
    int16_t x, y;
    int16_t low, high;
    char type;
    void* value;  // int16_t for every type but S and s (char[high + 1])
};

struct FormTable {
    FormField fields[FORM_MAX_FIELDS];
    int16_t count;
};

struct FormState {
    FormTable table;
    int16_t fieldWidth;         // cells of the field being edited
    int16_t formInsertToggled;  // Ins presses during the form, modulo 2
};

extern FormState gForm;

void resetForm();

// One fixed choice list: every text has the field's width.
struct FormChoiceList {
    char type;
    int cells;
    int count;
    const char* const* texts;
};

// The list of a choice type, nullptr for the other types.
const FormChoiceList* formChoiceList(char type);
// The shown index of a choice field: its value, or 0 when the value lies
// outside the list.
int formChoiceIndex(const FormField& field);
// Screen cells of a field, from its type (and high, low for numbers and texts).
int formFieldCells(const FormField& field);

// Opens the full-screen form window and clears the field table.
void beginForm(const char* title);
// Appends a field at (lastX, lastY) of the window.
void addField(int low, int high, char type, int16_t* value);
void addField(int low, int high, char type, char* text);
// 1 when accepted with Enter, 0 when cancelled with Esc.
int runForm(int startIndex);
void endForm();

// Pieces of runForm, for tests and for forms that redraw a field.
void showFormField(const FormField& field, uint8_t attr);
// Shows entry index of a choice field's list (the value is not changed).
void showChoiceEntry(const FormField& field, int index, uint8_t attr);
void toggleFieldHighlight(const FormField& field);
// Stores the field's cells through its value pointer; false (after the error
// box) when they do not make a valid value.
bool storeFormField(const FormField& field, int choiceIndex);
