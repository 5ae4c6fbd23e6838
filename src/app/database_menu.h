// SPDX-License-Identifier: GPL-3.0-or-later
// The OHC database menu's update from log files and its items.
#pragma once

// The database menu's update: offers to save the log, then merges each log
// file the operator picks (each is loaded as the current log). True when the
// operator got as far as the file choice (the caller redraws everything).
bool updateOhcFromFiles();
// The database menu's items (MenuItem actions): the update, which asks for a
// full redraw unless it stopped at its save question, and the destruction.
int ohcUpdateMenuItem();
int ohcDestroyMenuItem();
