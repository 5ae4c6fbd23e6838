// SPDX-License-Identifier: GPL-3.0-or-later
// The OH1AA export: fixed 78-character records, date YYMMDD, reports, band
// in MHz and mode, ending in '0'; no line ends between the records.
#include <cstdio>
#include <string>

#include "model/display_format.h"
#include "print/export_file.h"
#include "print/export_formats.h"

namespace {
const ExportFormat OH1AA_FORMAT = {"Talleta OH1AA-muodossa", "OH1AA-tiedoston nimi:", ".LOG", appendOh1aaRecord};
}

void appendOh1aaRecord(const QsoRecord& qso, std::string& out) {
    ExportDate date = exportDate();
    char record[160];
    std::snprintf(record, sizeof record, "%02d%02d%02d%02d%02d%-10s  %s%s%3s MHz%-4s%-38s0", date.year, date.month,
                  date.day, exportHours(qso.time), exportMinutes(qso.time), qso.call, formatRst(qso.rstSent), formatRst(qso.rstRcvd),
                  bandText(qso.band), modeText(), "");
    out += record;
}

bool exportOh1aa() { return runExport(OH1AA_FORMAT); }
