// The title screen under the first file prompt.
#pragma once

#include "model/program_version.h"

void showTitleScreen();
