// SPDX-License-Identifier: GPL-3.0-or-later
// The three-character formatters of the log columns, shared by the log
// window, printing, export, Check Partial and the views.
#pragma once

#include "model/qso_record.h"

// How many results of the formatters stay valid together (one row needs four).
inline constexpr int FORMAT_BUFFERS = 8;

// A number column: "   " for none, "WDT"/"TRA" where the contest has them,
// the two-digit serial as "%02d "/"%2d ", else "%03d"/"%3d". Always 3 characters.
const char* formatNumber(int number);
// A report column: "   " for empty, "%-3d", in SSB the third character blank.
const char* formatRst(int report);
// "D" for a dupe, "*" for a new multiplier (dupe wins), else " ".
const char* formatIndicator(const QsoRecord& record);
