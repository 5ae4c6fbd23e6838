// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/log_file_state.h"

#include <cstring>

// Holds the one shared log-file state; zeroing it means no file, name or error.
LogFileState gLogFile;

void resetLogFileState() { std::memset(&gLogFile, 0, sizeof gLogFile); }
