// SPDX-License-Identifier: GPL-3.0-or-later
// Free memory as start-up measures it: KARVELO_MEMORY bytes when set, else
// unlimited.
#pragma once

// Bytes free, or -1 for unlimited.
long long freeMemoryBytes();
