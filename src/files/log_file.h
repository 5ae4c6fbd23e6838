// The log file (.KVL) and the file operations on it: save, load, list,
// delete, rename, and the rule that turns a log name into a DOS file name.
#pragma once
#include <string>

struct LogFileState {
    char currentFilePath[64];  // path of the file that holds the log; empty: none
    char currentLogName[64];   // the log's stored name; empty: never saved
};

extern LogFileState gLogFile;

void resetLogFileState();

bool saveLog(bool useCurrentFile);
bool loadLog(const char* path);
