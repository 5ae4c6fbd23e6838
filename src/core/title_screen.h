// The title screen under the first file prompt.
#pragma once

#include "core/program_version.h"

void showTitleScreen();
