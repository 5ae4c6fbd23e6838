// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memory.h"

#include <cstdlib>

// Reads the variable's leading decimal number: "640k" gives 640, while unset, empty, negative or
// non-numeric text gives -1.
long long freeMemoryBytes() {
    const char* v = std::getenv("KARVELO_MEMORY");
    if (!v || !*v) return -1;
    char* end = nullptr;
    long long n = std::strtoll(v, &end, 10);
    if (end == v || n < 0) return -1;
    return n;
}
