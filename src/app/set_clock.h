// SPDX-License-Identifier: GPL-3.0-or-later
// The clock-setting window of the settings menu.
#pragma once

// Lets the operator set the log time in place of the clock; Enter moves the
// program clock (never the system clock) so the log time reads as shown.
void setClock();
