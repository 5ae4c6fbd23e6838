// SPDX-License-Identifier: GPL-3.0-or-later
// The user-information form: the operator's own data (UserInfo) and the
// contest date and mode kept with the log.
#pragma once

#include "model/log_store.h"

// Edits a working copy; on Enter copies it back, saves the config file and
// marks the log modified. The caller puts today's date into the contest date
// first when a new log is started.
void userInfoForm();
