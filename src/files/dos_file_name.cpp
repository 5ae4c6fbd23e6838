#include "files/dos_file_name.h"

// Placeholder until the log-file code lands.
bool makeDosFileName(const char*, const char*, char out[128]) { out[0] = 0; return false; }
bool hasNumericTail(const char*) { return false; }
