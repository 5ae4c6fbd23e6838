// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cw_state.h"

CwState gCw;
