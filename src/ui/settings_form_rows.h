// SPDX-License-Identifier: GPL-3.0-or-later
// What the option forms and the rules editor share: a form described as a
// table of rows (a prompt and the field after it), declared onto the form
// engine in table order, and the two working values of a vertical-bar
// choice (graphic lines yes/no and the "normal" bar character).
#pragma once
#include <cstdint>

#include "model/settings.h"

// x of a row that puts its field under the previous field, without a prompt.
inline constexpr int FORM_ROW_UNDER = -1;
// type of a row that is only text (no field).
inline constexpr char FORM_ROW_TEXT_ONLY = 0;

struct FormRow {
    int x, y;            // of the prompt inside the form window
    const char* prompt;  // printed with its "[ ]" marks
    int low, high;
    char type;
    void* value;  // int16_t, or char[high + 1] for the text types
};

// Prints each row's prompt and declares its field just after it.
void declareFormRows(const FormRow* rows, int count);
template <int N>
void declareFormRows(const FormRow (&rows)[N]) {
    declareFormRows(rows, N);
}

inline constexpr uint8_t GRAPHIC_BAR_CHAR = 179;

struct BarChoice {
    int16_t graphic;  // 1 when the stored character is the graphic bar
    char normal[2];   // the character otherwise; "|" while graphic
};

BarChoice barChoiceOf(uint8_t stored);
// 179 for graphic lines, else the normal character; an empty normal
// character becomes a blank (a code 0 cannot stand in a line of text).
uint8_t barCharOf(const BarChoice& choice);
