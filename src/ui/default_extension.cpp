// SPDX-License-Identifier: GPL-3.0-or-later
// A file name gets its default extension unless it already has a '.'.
#include <cstdio>
#include <cstring>

#include "ui/dialogs.h"

const char* withDefaultExtension(const char* name, const char* extension) {
    static char withExtension[128];
    if (!name) return nullptr;
    if (std::strchr(name, '.')) return name;
    std::snprintf(withExtension, sizeof withExtension, "%s%s", name, extension ? extension : "");
    return withExtension;
}
