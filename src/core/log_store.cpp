/*
 * Holds the one definition of gLog, the log shared across the program.
 */
#include "core/log_store.h"

QsoLog gLog;
