#include "model/log_file_state.h"

#include <cstring>

LogFileState gLogFile;

void resetLogFileState() { std::memset(&gLogFile, 0, sizeof gLogFile); }
