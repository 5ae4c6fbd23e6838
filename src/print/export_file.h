// SPDX-License-Identifier: GPL-3.0-or-later
// What the three export formats share: the file-name dialog, the text pieces
// every record uses (date, band, mode), and writing the finished file.
// Records are built with "\n" as the line end, as a text-mode file takes
// them; the file gets CR LF for it. Only real contacts are exported (the
// untouched row waiting for the next contact is left out).
#pragma once
#include <string>

#include "model/qso_record.h"

// One export format: its dialog and how one contact becomes text.
struct ExportFormat {
    const char* title;      // code page 437
    const char* prompt;
    const char* extension;  // added when the typed name has no '.'
    void (*appendRecord)(const QsoRecord& qso, std::string& out);
};

// Longest file name the dialog takes.
inline constexpr int EXPORT_NAME_WIDTH = 31;

// The contest date of the log with the year as two digits.
struct ExportDate {
    int day, month, year;
};
ExportDate exportDate();

// Hours and minutes of a contact's time, two digits each, as the log window
// shows them: a damaged time never widens a fixed-width record.
int exportHours(int time);
int exportMinutes(int time);

// The band in MHz ("3.5" for 80 m), empty for a band without one.
const char* bandText(int band);
// "CW" or "SSB" by the contest mode of the log.
const char* modeText();

// Every contact of the log in log order, in the file's own bytes: each "\n"
// of a record becomes CR LF.
std::string exportText(const ExportFormat& format);

// The export file written last (code page 437 name), "" before the first.
struct ExportFileState {
    std::string lastWritten;
};
extern ExportFileState gExportFile;
void resetExportFile();

// Writes the bytes to the named file through a temporary file renamed over
// it, so a failure never leaves a partial file under that name. Failures are
// reported in the error box; true when the file is written (and then it is
// gExportFile.lastWritten).
bool writeExportFile(const char* name, const std::string& bytes);

// The whole export: asks the name (Esc writes nothing), builds the records
// and writes the file. True when a file was written.
bool runExport(const ExportFormat& format);
