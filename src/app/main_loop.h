// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop: keeps the current record and its row in the log window,
// creates the record for the next contact, runs the entry editor and acts on
// its result. Runs for the rest of the program once the log is chosen.
#pragma once

struct MainLoopState {
    int current;       // index of the current record
    int cursorRow;     // window row (0..5) of the current record
    int redrawRows;    // 0 none, 1 all rows, 2 user information first, then all rows
    int screenFlags;   // bit 0 first record, bit 1 whole screen, bit 2 empty the log
    int editorMode;    // mode for the next editRecord: 0, 1 or 12
    int editorCalls;   // editor calls since the loop was entered
    int maxEditorCalls;  // the loop returns after this many (-1: never)
};

extern MainLoopState gMainLoop;

void resetMainLoop();

// The program's main loop; never returns (the quit commands end the process).
[[noreturn]] void runMainLoop();
// The same loop, returning after maxEditorCalls editor calls have been acted
// on and the next record is ready, just before the next editor call (tests,
// benchmarks). A run starts in the loop's initial state unless
// fromInitialState is false (it then goes on where the last run stopped).
void runMainLoopSteps(int maxEditorCalls, bool fromInitialState = true);
