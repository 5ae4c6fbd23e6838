// SPDX-License-Identifier: GPL-3.0-or-later
// The QSO entry editor: edits one record in place on its row of the log
// window. Characters live in video memory while they are typed; parseRow
// reads the row back into the record.
#pragma once

#include "model/entry_state.h"
#include "model/qso_record.h"

// Modes of editRecord.
inline constexpr int EDIT_EXISTING = 0;
inline constexpr int EDIT_NEW = 1;        // the new last record
inline constexpr int EDIT_INSERTED = 12;  // a record just inserted with Ctrl-N

// Start-of-run editor state (tests).
void resetEditor();
// The program is ended from outside while a row is being typed: what was
// typed goes into the record (not rescored) so that the FastSave file keeps
// it. When a window covers the row it cannot be read; a new row that was
// never stored is then left out as the waiting row is.
void keepEditForExit();

// Edits the record (the log's record at gLog.editIndex, shown on the row where
// showRow left the cursor) and returns an EditorResult.
int editRecord(QsoRecord& record, int mode);
// The two halves of editRecord's work, for benchmarks: entering the edit,
// and one key (returns the edit's result, 0 while the edit goes on; the
// caller finishes a non-zero result as editRecord would).
void beginEdit(QsoRecord& record, int mode);
int handleEditorKey(int key);
// Reads the entry row into the record; rescore calls scoreQso.
void parseRow(QsoRecord& record, int mode, bool rescore);
// Call from the screen into the record, dupe line, number from the log or the
// database, Check Call.
void leaveCallField();
// "*** D U P E ***" on the dupe line when the record is a dupe, else blank.
void showDupeLine();
// Cut numbers in place: A 1, B 7, D 8, N 9, O and T 0, U 2, V 3.
void decodeCutNumber(char* text);
// True when the call text ends a complete call, so a following digit belongs
// to the next field (two letters, a digit, letters, an optional portable tail).
bool isCompleteCall(const char* text);
// One turn of the waiting clock: AutoSave counting, period group, time shown.
void editorClockTurn();
