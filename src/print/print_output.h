// SPDX-License-Identifier: GPL-3.0-or-later
// The output layer of one print job, shared by the plain-text and the
// PostScript reports: where the job goes (the printer or a file the caller
// opened), formatted output to it, the page eject, and the abandonment of the
// whole job on an output failure.
//
// An output failure sets gPrint.failed; every later output call then does
// nothing and returns false, so report code checks printFailed() at its loop
// heads and returns, and the job's starter shows the failure message once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/printer_device.h"

inline constexpr int PRINT_LOG = 1;
inline constexpr int PRINT_SUMMARY = 2;
inline constexpr int PRINT_BOTH = 3;

inline constexpr int FORM_FEED = 12;

struct PrintDestination {
    bool toPrinter;           // true: the printer printerPort names
    std::FILE* file;          // else: a file opened "wb" by the caller
};

struct PrintState {
    PrintDestination destination;
    PrinterDevice printer;    // the open printer while a printer job runs
    uint8_t barChar;          // 179 box-drawing style, else plain style
    int linesPerPage;         // L: contact lines per log page
    int lastPageIndex;
    int linesOnLastPage;      // -1 when the log was not printed in this job
    bool failed;              // an output failure abandoned the job
    int pagesStarted;         // pages of the job so far (log pages, summary sheet)
};

extern PrintState gPrint;

void resetPrint();

// What the plain-text report hands over to when printerType is 1
// (PostScript): printPostScriptReport, or a test's own. Null: the plain text
// is printed.
struct PrintHooks {
    void (*postScriptReport)(int what);
};
extern PrintHooks gPrintHooks;

inline bool boxStyle() { return gPrint.barChar == 179; }
inline bool printFailed() { return gPrint.failed; }

// Starts a job on destination: for the printer, opens it and while it is not
// ready asks "Laita kirjoitin valmiustilaan..." (Esc: false, nothing sent).
// postScript: the printer gets the bytes as they are (no UTF-8 conversion
// for a CUPS queue). Clears the failure flag.
bool beginPrintJob(const PrintDestination& destination, bool postScript);
// Ends the job: submits a printer job, and on any output failure shows
// "Tulostus ei onnistunut täydellisesti!". Returns true when all went out.
bool endPrintJob();

// Formatted output to the destination (no length limit). Returns false on an
// output failure, now or earlier in the job.
bool printOut(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool printBytes(const char* data, size_t size);

// With formFeedByCode 1 a form feed; else bottomMargin + L - used empty lines.
void pageEject(int used);
