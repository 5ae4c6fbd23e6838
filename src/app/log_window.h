// SPDX-License-Identifier: GPL-3.0-or-later
// The log window: six rows of the log on screen rows 15-20, 55 columns each,
// fields separated by the box character 0xB3. The entry editor edits the
// current row in place and finds the field ends by those separators.
#pragma once

#include <cstdint>

#include "model/qso_record.h"
#include "ui/screen_layout.h"

inline constexpr uint8_t LOG_SEPARATOR = 0xB3;  // the box character the rows use
inline constexpr int COLOUR_LOG_ROW = 30;
inline constexpr int COLOUR_CURRENT_FIELD = 31;

// Writes the 55 cells of a record's row (rowText of the row format).
void formatLogRow(const QsoRecord& record, uint8_t out[LOG_ROW_WIDTH]);

// Draws the record on window row r (0..5) in colour 30 and puts the cursor at
// the start of that row.
void showRow(int r, const QsoRecord& record);
// Draws an empty row (separators only) on window row r.
void showEmptyRow(int r);
// Window rows f..4 take the content of the row below; row 5 keeps its own.
void scrollRowsUp(int f);
// Window rows f+1..5 take the content of the row above; row f keeps its own.
void scrollRowsDown(int f);
