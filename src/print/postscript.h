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
    int pages;         // pages the breaks after every positive multiple of L give
};
// The pitch that fills the last page best (ties to the larger pitch) for
// contacts contacts.
PostScriptPaging postScriptPaging(int contacts);

// The log and the summary of a job already begun (destination in gPrint).
void printPostScriptLog();
void printPostScriptSummary();
// Both by what (PRINT_LOG, PRINT_SUMMARY, PRINT_BOTH): the plain-text job's
// PostScript hook.
void printPostScriptReport(int what);
