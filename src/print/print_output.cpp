// SPDX-License-Identifier: GPL-3.0-or-later
// One print job's output: the printer or a file, formatted output, page
// ejects, and the failure flag that abandons the job.
#include "print/print_output.h"

#include <cstdarg>
#include <string>

#include "model/settings.h"
#include "platform/cp437.h"
#include "print/postscript.h"
#include "ui/dialogs.h"

// Carries the bytes of one print job to the printer or to a file the caller opened. beginPrintJob
// sets the destination and clears the failure flag, the reports then write through printOut,
// printBytes and pageEject, and endPrintJob finishes the job and reports a failure. All of them
// share gPrint, so one job runs at a time.
PrintState gPrint;
PrintHooks gPrintHooks = {printPostScriptReport};

void resetPrint() {
    gPrint.destination = PrintDestination{false, nullptr};
    gPrint.printer = PrinterDevice{-1, false, false, {}, {}};
    gPrint.barChar = '|';
    gPrint.linesPerPage = 1;
    gPrint.lastPageIndex = 0;
    gPrint.linesOnLastPage = -1;
    gPrint.failed = false;
    gPrint.pagesStarted = 0;
}

bool beginPrintJob(const PrintDestination& destination, bool postScript) {
    gPrint.destination = destination;
    gPrint.failed = false;
    gPrint.pagesStarted = 0;
    if (!destination.toPrinter) return destination.file != nullptr;
    // Each failed opening asks again; Esc (27) gives up and any other key retries.
    while (!openPrinter(gPrint.printer, gSettings.printerPort, !postScript)) {
        int key = errorBox("%s", "Laita kirjoitin valmiustilaan\nja paina ENTER (ESC lopettaa)"_cp);
        if (key == 27) return false;
    }
    return true;
}

bool endPrintJob() {
    if (gPrint.destination.toPrinter) {
        if (!closePrinter(gPrint.printer, !gPrint.failed)) gPrint.failed = true;
    } else if (gPrint.destination.file && std::fflush(gPrint.destination.file) != 0) {
        gPrint.failed = true;
    }
    if (gPrint.failed) errorBox("%s", "Tulostus ei onnistunut täydellisesti!"_cp);
    return !gPrint.failed;
}

bool printBytes(const char* data, size_t size) {
    if (gPrint.failed) return false;
    bool ok;
    if (gPrint.destination.toPrinter)
        ok = printerWrite(gPrint.printer, data, size);
    else
        ok = gPrint.destination.file && std::fwrite(data, 1, size, gPrint.destination.file) == size;
    if (!ok) gPrint.failed = true;
    return ok;
}

bool printOut(const char* format, ...) {
    if (gPrint.failed) return false;
    char small[256];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass over the same arguments needs its own
    // copy.
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    bool ok;
    if (n < 0) {
        ok = false;
        gPrint.failed = true;
    } else if (static_cast<size_t>(n) < sizeof small) {
        ok = printBytes(small, static_cast<size_t>(n));
    } else {
        std::string big(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(big.data(), big.size(), format, again);
        ok = printBytes(big.data(), static_cast<size_t>(n));
    }
    va_end(again);
    return ok;
}

void pageEject(int used) {
    if (gSettings.formFeedByCode == 1) {
        char ff = FORM_FEED;
        printBytes(&ff, 1);
        return;
    }
    // With a bottom margin of 3, L = 56 and 50 lines used, 9 empty lines go out; zero or less
    // prints none.
    int lines = gSettings.bottomMargin + gPrint.linesPerPage - used;
    for (int i = 0; i < lines && !gPrint.failed; ++i) printBytes("\r\n", 2);
}
