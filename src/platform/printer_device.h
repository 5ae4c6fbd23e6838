// SPDX-License-Identifier: GPL-3.0-or-later
// The printer on LPT1-LPT3. LPTn is the destination KARVELO_PRINTERn names: a
// path under /dev/ is written raw (code page 437 as it is); any other value
// is a CUPS queue, unset the default CUPS destination. A CUPS job is gathered
// in memory and handed to `lp` (run directly, never through a shell) when the
// job ends; text jobs are converted to UTF-8 on the way, form feeds kept.
#pragma once
#include <cstddef>
#include <string>

struct PrinterDevice {
    int fd;              // the raw device, or -1
    bool cups;           // gathering a CUPS job
    bool convertToUtf8;  // text job for CUPS
    std::string queue;   // CUPS queue name, empty for the default destination
    std::string pending; // the CUPS job so far
};

// The destination of port 0-2 from KARVELO_PRINTER1-3.
std::string printerSetting(int port);

// Opens the printer of port. Returns false when it is not ready (the device
// cannot be opened for writing, or no `lp` program is on PATH); the caller
// may try again.
bool openPrinter(PrinterDevice& printer, int port, bool convertToUtf8);
// Sends bytes; false on a write error.
bool printerWrite(PrinterDevice& printer, const char* data, size_t size);
// Ends the job: a CUPS job is submitted (false when lp cannot be run or
// fails); the device is closed. submit false drops a gathered CUPS job.
bool closePrinter(PrinterDevice& printer, bool submit);
