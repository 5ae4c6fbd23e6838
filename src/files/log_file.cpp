#include "files/log_file.h"

#include <cstring>

LogFileState gLogFile;

void resetLogFileState() { std::memset(&gLogFile, 0, sizeof gLogFile); }

bool saveLog(bool) { return false; }
bool loadLog(const char*) { return false; }
