#include "files/log_file_format.h"

#include <cstring>

// Placeholder until the log-file code lands.
void encodeLogPreamble(const char*, uint8_t out[LOG_PREAMBLE_SIZE]) { std::memset(out, 0, LOG_PREAMBLE_SIZE); }
