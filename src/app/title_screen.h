// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen under the first file prompt.
#pragma once

#include "model/program_version.h"

void showTitleScreen();
