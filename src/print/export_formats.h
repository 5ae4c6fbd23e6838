// SPDX-License-Identifier: GPL-3.0-or-later
// The export formats that the file menu offers: an ASCII listing with the
// program's own columns, the OH1AA format and the LOGNORM format.
#pragma once
#include <string>

#include "model/qso_record.h"

// "Talleta ASCIIna": one CR LF line per contact (".TXT").
bool exportAscii();
// "Talleta OH1AA-muodossa": 78-character records with no line ends (".LOG").
bool exportOh1aa();
// "Talleta LOGNORM-muodossa": 55-character lines and CR LF (".LOG").
bool exportLognorm();

// One record of each format, appended to out ("\n" for the line end).
void appendAsciiRecord(const QsoRecord& qso, std::string& out);
void appendOh1aaRecord(const QsoRecord& qso, std::string& out);
void appendLognormRecord(const QsoRecord& qso, std::string& out);
