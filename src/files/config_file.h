// SPDX-License-Identifier: GPL-3.0-or-later
// KARVELO.CFG in the current directory, read into gUserInfo and gSettings
// and written from them (the layout is model/settings.h's).
#pragma once

void loadSettings();
void saveSettings();
