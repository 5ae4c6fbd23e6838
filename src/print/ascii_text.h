// SPDX-License-Identifier: GPL-3.0-or-later
// The exports' plain ASCII lives beside the code page it reads, where the
// checker can compare by it too.
#pragma once
#include "platform/ascii_text.h"
