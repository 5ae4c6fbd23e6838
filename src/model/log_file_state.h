// SPDX-License-Identifier: GPL-3.0-or-later
// The file that holds the log: its path and stored name, which the status
// line and the printouts show, and what the last file operation left to tell.
#pragma once

inline constexpr int LOG_PATH_MAX = 63;       // currentFilePath and a list row's path

struct LogFileState {
    char currentFilePath[64];  // path of the file that holds the log; empty: none
    char currentLogName[64];   // the log's stored name; empty: never saved
    // The last list had more files than rows: the best-sorted ones were kept.
    bool listWasCut;
    // Number of the last numbered load or save failure reported ("virhe nro").
    int lastErrorNumber;
    // chooseLogFile gave nothing because the typed name matched no log (not
    // because the operator cancelled).
    bool typedNameNotFound;
    // The file whose first records only the log holds (the rest did not fit
    // in memory); empty when the log is whole. Saving the log over it would
    // cut the file short, so no save may write there.
    char cutFromPath[64];
};

extern LogFileState gLogFile;

void resetLogFileState();
