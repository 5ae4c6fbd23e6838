/*
 * Supplies runKarvelo, which ignores its arguments and returns 0 at once.
 */
#include "core/startup.h"

int runKarvelo(int, char**) { return 0; }
