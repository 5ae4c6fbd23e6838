// SPDX-License-Identifier: GPL-3.0-or-later
// The exports for contest organisers and station logbooks, both in UTC and
// plain ASCII: Cabrillo 3.0 (".LOG") and ADIF 3.1 (".ADI"). Every contact of
// the log is written, dupes and contacts that do not count included.
#pragma once
#include <string>

#include "model/qso_record.h"
#include "platform/program_clock.h"
#include "print/export_utc.h"

// "[C]abrillo" of the other-format menu.
bool exportCabrillo();
// "A[D]IF" of the other-format menu.
bool exportAdif();

// The whole Cabrillo file with "\n" line ends.
std::string cabrilloText(const UtcExportChoice& choice);
// One "QSO:" line (with its "\n").
std::string cabrilloQsoLine(const QsoRecord& qso, const UtcStamp& utc);
// "QRP", "LOW" or "HIGH" for a power in watts; null when none is given (0).
const char* cabrilloPowerCategory(int watts);

// The whole ADIF file with "\n" line ends; createdUtc is the file's creation
// time in UTC.
std::string adifText(const UtcExportChoice& choice, const ClockReading& createdUtc);
// One record, from its first field to "<EOR>" and "\n".
std::string adifRecord(const QsoRecord& qso, const UtcStamp& utc, const std::string& contestId);
// "<NAME:length>value" with the length in bytes; nothing for an empty value.
void appendAdifField(std::string& out, const char* name, const std::string& value);
