// SPDX-License-Identifier: GPL-3.0-or-later
// The printed log and summary sheet in plain text (code page 437, CR LF):
// log pages with a title block, column header, period lines and subtotals,
// and the one-page summary with the operator's data and the score.
#pragma once

#include "print/print_output.h"

// Contact lines per log page from the settings (may be below 1).
int logLinesPerPage();
// Log pages for the log as it is: at least the count from the contacts and
// room for periodCount - 1 period lines, and never fewer than the period
// lines really printed need.
int logPageCount(int linesPerPage);

// One job: what is PRINT_LOG, PRINT_SUMMARY or PRINT_BOTH. The destination
// is the printer or a file opened "wb" that the caller closes. Returns true
// when everything went out; failures are shown here.
bool printReport(int what, const PrintDestination& destination);

// The two parts of a plain-text job, for a job already begun.
void printLogPages();
void printSummarySheet(bool logPrinted);

// The print menu's items: kind 1, 2 or 3 to the printer or, with the target
// TIEDOSTO, to a file named in "Tulosta tiedostoon". Answer MENU_STAY.
int printMenuLog();
int printMenuSummary();
int printMenuBoth();
