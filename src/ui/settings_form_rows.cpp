// SPDX-License-Identifier: GPL-3.0-or-later
// Declaring a form from its row table, and the vertical-bar working values.
#include "ui/settings_form_rows.h"

#include "ui/form.h"
#include "ui/screen.h"

void declareFormRows(const FormRow* rows, int count) {
    for (int i = 0; i < count; ++i) {
        const FormRow& row = rows[i];
        // An under row moves down one line from wherever the row before it left lastY, so table
        // order matters; its y and prompt go unread.
        if (row.x == FORM_ROW_UNDER) ++gScreen.lastY;
        else printMarked(row.x, row.y, "%s", row.prompt);
        if (row.type == FORM_ROW_TEXT_ONLY) continue;
        // The type alone decides how the untyped value pointer is cast, so it must match the
        // variable behind it.
        if (row.type == FIELD_TEXT || row.type == FIELD_UPPER_TEXT)
            addField(row.low, row.high, row.type, static_cast<char*>(row.value));
        else
            addField(row.low, row.high, row.type, static_cast<int16_t*>(row.value));
    }
}

BarChoice barChoiceOf(uint8_t stored) {
    BarChoice c{};
    c.graphic = stored == GRAPHIC_BAR_CHAR ? 1 : 0;
    // Stored 179 gives graphic 1 and "|"; stored 58 gives graphic 0 and ":".
    c.normal[0] = c.graphic ? '|' : static_cast<char>(stored);
    c.normal[1] = 0;
    return c;
}

uint8_t barCharOf(const BarChoice& choice) {
    // The graphic choice wins whatever normal holds, so its "|" is never stored.
    if (choice.graphic) return GRAPHIC_BAR_CHAR;
    return choice.normal[0] ? static_cast<uint8_t>(choice.normal[0]) : ' ';
}
