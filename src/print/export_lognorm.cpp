// SPDX-License-Identifier: GPL-3.0-or-later
// The LOGNORM export: 55-character lines, date DDMMYY, reports, band in MHz
// and mode, then '_' and 20 dots for the receiving program to fill.
#include <cstdio>
#include <string>

#include "model/display_format.h"
#include "print/export_file.h"
#include "print/export_formats.h"

namespace {
const ExportFormat LOGNORM_FORMAT = {"Talleta LOGNORM-muodossa", "LOGNORM-tiedoston nimi:", ".LOG",
                                     appendLognormRecord};
}

void appendLognormRecord(const QsoRecord& qso, std::string& out) {
    ExportDate date = exportDate();
    char line[160];
    std::snprintf(line, sizeof line, "%02d%02d%02d%02d%02d%-11s%s%s%-3s%-4s_....................\n", date.day,
                  date.month, date.year, exportHours(qso.time), exportMinutes(qso.time), qso.call, formatRst(qso.rstSent),
                  formatRst(qso.rstRcvd), bandText(qso.band), modeText());
    out += line;
}

bool exportLognorm() { return runExport(LOGNORM_FORMAT); }
