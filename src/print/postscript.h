// SPDX-License-Identifier: GPL-3.0-or-later
// The PostScript form of the printed log and summary sheet: a fixed prolog of
// procedures, then short procedure calls carrying the data as PostScript
// strings and numbers. Goes to the job's destination through printOut, so an
// output failure abandons it like the plain text.
//
// Operator text (calls, names, remarks) only ever appears inside escaped
// strings: '(' ')' '\' get a backslash, other bytes outside 32-126 are
// written as octal escapes, so no text can end a string early or become code.
// The fonts' encoding maps the code page 437 codes of ä Ä ö Ö ü Ü å Å.
#pragma once
#include <cstddef>
#include <string>

#include "print/print_output.h"

// The prologs, one block of PostScript each, lines ending in LF.
extern const char* const POSTSCRIPT_LOG_PROLOG;
extern const char* const POSTSCRIPT_SUMMARY_PROLOG;

// text (at most maxLength bytes, ends at a NUL) as a PostScript string with
// its parentheses.
std::string postScriptString(const char* text, size_t maxLength = std::string::npos);

struct PostScriptPaging {
    int pitch;         // line pitch in points: 14, 13 or 12
    int linesPerPage;  // L = 663 / pitch
    int pages;         // pages without period lines: breaks after every positive multiple of L
};
// The pitch that fills the last page best (ties to the larger pitch) for
// contacts contacts.
PostScriptPaging postScriptPaging(int contacts);

// Page layout of the log as it is. Each period line moves the following
// lines down a quarter of a line, so the breaks count them: a page takes
// contacts while they and their period lines fit in L + 1 lines (the first
// page) or L lines (the others). Nothing is drawn below the paper however
// many period lines a log out of time order has.
//
// Whether a period line goes before contact i of the page that begins at
// pageStart (never at the top of a page, never two contacts in a row).
bool postScriptPeriodLineBefore(int i, int pageStart, bool periodLineBeforePrevious);
// The contact after the last one of the page that begins at start.
int postScriptPageEnd(int start, bool firstPage, int linesPerPage);
// Pages the log takes ("Sivu n/m" shows this total).
int postScriptPageCount(int linesPerPage);

// The log and the summary of a job already begun (destination in gPrint).
void printPostScriptLog();
void printPostScriptSummary();
// Both by what (PRINT_LOG, PRINT_SUMMARY, PRINT_BOTH): the plain-text job's
// PostScript hook.
void printPostScriptReport(int what);
