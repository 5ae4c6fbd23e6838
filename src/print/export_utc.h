// SPDX-License-Identifier: GPL-3.0-or-later
// What the Cabrillo and ADIF exports share: contact times in UTC, the dialog
// that confirms the hours to subtract and the contest's name, and the run
// from the file-name dialog to the file.
//
// How log times become UTC (the midnight rule, the zone at each contact over
// a clock change) is model/log_time_utc.h's.
#pragma once
#include <cstdint>
#include <string>

#include "model/log_time_utc.h"
#include "model/qso_record.h"

// The hours that turn this log's times into UTC: the machine's zone offset at
// the first contact (at noon of the contest date in an empty log), in whole
// hours, plus gmtOffsetHours.
int defaultHoursToSubtract();

// The operator's answers in the UTC dialog. The hours left as the dialog
// prefilled them mean the zone's offset at each contact (zoneAtEachContact);
// a number the operator typed is subtracted from every contact.
struct UtcExportChoice {
    int16_t hoursToSubtract;
    char contestName[32];  // code page 437
    bool zoneAtEachContact = false;
};

// The walk over the log that the choice asks for.
UtcWalk startExportUtcWalk(const UtcExportChoice& choice);

inline constexpr int UTC_HOURS_LIMIT = 26;  // zones span -12..+14, gmtOffsetHours -12..12

// The dialog after the file name: the hours to subtract, prefilled from
// defaultHoursToSubtract(), and the contest's name. False on Esc.
bool askUtcExport(const char* title, UtcExportChoice& choice);

// One UTC export: its file-name dialog and how the whole file is made
// ("\n" line ends; the file gets CR LF).
struct UtcExportFormat {
    const char* title;  // code page 437
    const char* prompt;
    const char* extension;
    std::string (*buildText)(const UtcExportChoice& choice);
};

// The file name (Esc writes nothing), the UTC dialog (Esc writes nothing),
// then the file through the same safe write as the other exports. True when a
// file was written.
bool runUtcExport(const UtcExportFormat& format);

// "\n" -> CR LF.
std::string withCrLf(const std::string& text);
