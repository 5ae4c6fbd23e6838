// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII export: the log's own columns, one line per contact, with the
// multiplier and points columns always present and "DUPE" after a dupe.
#include <cstdio>
#include <string>

#include "model/display_format.h"
#include "print/export_file.h"
#include "print/export_formats.h"
#include "rules/scoring.h"

namespace {
const ExportFormat ASCII_FORMAT = {"Talleta ASCIIna", "DOS-tiedoston nimi:", ".TXT", appendAsciiRecord};
}

void appendAsciiRecord(const QsoRecord& qso, std::string& out) {
    // Both engine texts live in buffers of their own; copy before the next call.
    std::string multiplier = multiplierText(qso);
    std::string points = pointsText(qso);
    ExportDate date = exportDate();
    char line[256];
    std::snprintf(line, sizeof line, "%02d%02d%02d %02d%02d %-10s %s %s %-5s %s %s %-5s %3d  %7s %6s %s\n",
                  date.day, date.month, date.year, exportHours(qso.time), exportMinutes(qso.time), qso.call, formatRst(qso.rstSent),
                  formatNumber(qso.numberSent), qso.groupSent, formatRst(qso.rstRcvd), formatNumber(qso.numberRcvd),
                  qso.groupRcvd, qso.band, multiplier.c_str(), points.c_str(), (qso.flags & FLAG_DUPE) ? "DUPE" : "");
    out += line;
}

bool exportAscii() { return runExport(ASCII_FORMAT); }
