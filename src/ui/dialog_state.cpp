// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs' record: the line returned by readLine and whether Enter took
// the offered text untouched.
#include <cstring>

#include "ui/dialogs.h"

DialogState gDialogs;

void resetDialogs() { std::memset(&gDialogs, 0, sizeof gDialogs); }
